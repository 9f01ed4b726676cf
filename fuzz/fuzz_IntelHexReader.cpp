// Feeds arbitrary text to the Intel HEX reader that turns firmware files into
// board images, and checks the bound on what it builds.
#include "Linux/drivers/serial/IntelHexReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    QByteArray image("untouched");
    const ErrorCodeString result = IntelHexReader::parse(text, image);
    if (result.errorCode == 0 && image.size() > IntelHexReader::maxImageSize)
        __builtin_trap();
    if (result.errorCode != 0 && image != "untouched")
        __builtin_trap();
    return 0;
}
