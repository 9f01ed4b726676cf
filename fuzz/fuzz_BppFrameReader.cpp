// Feeds arbitrary bytes, in chunks of arbitrary size, to the frame reader the
// host and the simulated boards read the serial line with, and checks what
// it hands on.
#include "Linux/drivers/serial/BppAck.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Linux/drivers/serial/BppFrameReader.h"

#include <cstddef>
#include <cstdint>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkFrame(const BppFrameReader& reader)
{
    const BppFrame frame = reader.frame();
    require(frame.body.size() == reader.bodyLength());
    require(frame.body.size() <= BppFrame::maxBodyLength);
    require(reader.held().size() == BppFrame::overhead + frame.body.size());
    require(frame.toBytes() == reader.held());
    BppAck::fromBody(frame.body).toError(frame.address);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the chunk size, so frames are split everywhere.
    const int chunk = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int length = int(size - 1);

    BppFrameReader reader;
    for (int at = 0; at < length; at += chunk) {
        const int count = chunk < length - at ? chunk : length - at;
        for (int taken = 0; taken < count;) {
            const int before = taken;
            taken += reader.push(bytes + at + taken, count - taken);
            require(taken <= count);
            require(reader.missing() >= 0);
            if (reader.stage() == BppFrameReader::Complete) {
                checkFrame(reader);
                reader.reset();
            } else if (reader.stage() == BppFrameReader::TooLarge) {
                require(reader.bodyLength() > BppFrame::maxBodyLength);
                reader.reset();
            } else {
                require(taken == count || taken > before);
            }
        }
    }
    return 0;
}
