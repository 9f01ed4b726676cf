#include "BppFrame.h"

#include "Common/drivers/CRC16.h"

namespace {
void appendBigEndian16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}
}

QByteArray BppFrame::encode(quint8 address, quint8 cmd0, quint8 cmd1, const char* body, int length)
{
    QByteArray frame;
    frame.reserve(overhead + length);
    frame.append(char(stx));
    frame.append(char(address));
    frame.append(char(cmd0));
    frame.append(char(cmd1));
    appendBigEndian16(frame, quint16(length));
    if (length > 0)
        frame.append(body, length);
    appendBigEndian16(frame, CRC16(body, quint32(length)));
    frame.append(char(etx));
    return frame;
}

QByteArray BppFrame::encode(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body)
{
    return encode(address, cmd0, cmd1, body.constData(), body.size());
}

quint16 BppFrame::bodyCrc() const
{
    return CRC16(body.constData(), quint32(body.size()));
}

QByteArray BppFrame::toBytes() const
{
    QByteArray frame = encode(address, cmd0, cmd1, body);
    frame[frame.size() - 3] = char(crc >> 8);
    frame[frame.size() - 2] = char(crc & 0xFF);
    frame[frame.size() - 1] = char(end);
    return frame;
}
