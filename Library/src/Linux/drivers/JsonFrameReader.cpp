#include "JsonFrameReader.h"

namespace {
constexpr int slack = 64 * 1024;
}

JsonFrameReader::Outcome JsonFrameReader::next(QByteArray* frame)
{
    const int zero = buffer.indexOf('\0', start + scanned);
    if (zero < 0) {
        scanned = buffer.size() - start;
        if (scanned > maxFrameSize)
            return TooLong;
        // Taken frames go only now, once per append, not once per frame.
        buffer.remove(0, start);
        start = 0;
        // The room a long frame needed is not kept for the small ones after it.
        if (buffer.capacity() > 2 * buffer.size() + slack)
            buffer.squeeze();
        return Incomplete;
    }
    const int length = zero - start;
    scanned = 0;
    if (length > maxFrameSize)
        return TooLong;
    *frame = buffer.mid(start, length);
    start = zero + 1;
    return Frame;
}

void JsonFrameReader::clear()
{
    buffer = QByteArray();
    start = 0;
    scanned = 0;
}
