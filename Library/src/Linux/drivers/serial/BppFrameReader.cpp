#include "BppFrameReader.h"

#include <cstring>

namespace {
quint16 bigEndian16(const QByteArray& bytes, int at)
{
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}
}

int BppFrameReader::missing() const
{
    switch (currentStage) {
    case HuntStx: return 1;
    case Header: return BppFrame::overhead - buffer.size();
    case Body: return BppFrame::overhead + bodyLength() - buffer.size();
    default: return 0;
    }
}

int BppFrameReader::push(const char* data, int length)
{
    int taken = 0;
    while (taken < length && (currentStage == HuntStx || currentStage == Header || currentStage == Body)) {
        if (currentStage == HuntStx) {
            const void* found = std::memchr(data + taken, BppFrame::stx, size_t(length - taken));
            if (!found)
                return length;
            taken = int(static_cast<const char*>(found) - data) + 1;
            buffer.append(char(BppFrame::stx));
            currentStage = Header;
            continue;
        }
        const int count = qMin(missing(), length - taken);
        buffer.append(data + taken, count);
        taken += count;
        advance();
    }
    return taken;
}

void BppFrameReader::advance()
{
    if (missing() > 0)
        return;
    if (currentStage == Header) {
        const int announced = bodyLength();
        if (announced > limit) {
            currentStage = TooLarge;
            return;
        }
        currentStage = announced == 0 ? Complete : Body;
        return;
    }
    currentStage = Complete;
}

void BppFrameReader::reset()
{
    buffer.clear();
    currentStage = HuntStx;
}

int BppFrameReader::bodyLength() const
{
    return buffer.size() >= BppFrame::headerSize ? bigEndian16(buffer, 4) : -1;
}

BppFrame BppFrameReader::frame() const
{
    BppFrame frame;
    if (currentStage != Complete)
        return frame;
    const int length = bodyLength();
    frame.address = quint8(buffer[1]);
    frame.cmd0 = quint8(buffer[2]);
    frame.cmd1 = quint8(buffer[3]);
    frame.body = buffer.mid(BppFrame::headerSize, length);
    frame.crc = bigEndian16(buffer, BppFrame::headerSize + length);
    frame.end = quint8(buffer[BppFrame::headerSize + length + 2]);
    return frame;
}
