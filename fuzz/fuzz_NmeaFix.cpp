// Feeds arbitrary received text to the GPS receiver's sentence reader, line
// by line. A checksum guards every sentence, so the first byte chooses
// whether the lines go in as they are or as bodies of sentences with a right
// checksum, which reach the GGA and RMC readers.
#include "Linux/drivers/deviceDrivers/NmeaFix.h"
#include "Linux/drivers/deviceDrivers/NmeaSentence.h"

#include <cstddef>
#include <cstdint>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool asBodies = data[0] & 1;
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), int(size - 1));
    NmeaFix fix;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray sentence = asBodies ? NmeaSentence::build(line) : line + '\n';
        const bool known = fix.take(sentence);
        require(!known || sentence.trimmed().startsWith("$GPGGA") || sentence.trimmed().startsWith("$GPRMC"));
        require(!fix.timeUTC().isValid() || fix.timeUTC().timeSpec() == Qt::UTC);
    }
    return 0;
}
