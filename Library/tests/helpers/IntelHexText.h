#pragma once

#include <QByteArray>

// Builds Intel HEX text for tests, record by record, with correct checksums
// unless told otherwise.
class IntelHexText
{
public:
    // One record line (with its line feed).
    static QByteArray record(quint8 type, quint16 address, const QByteArray& data, int checksumOffset = 0)
    {
        QByteArray bytes;
        bytes.append(char(data.size()));
        bytes.append(char(address >> 8));
        bytes.append(char(address & 0xFF));
        bytes.append(char(type));
        bytes.append(data);
        quint8 sum = 0;
        for (char byte : bytes)
            sum = quint8(sum + quint8(byte));
        bytes.append(char(quint8(-sum) + checksumOffset));
        return ':' + bytes.toHex().toUpper() + '\n';
    }

    IntelHexText& data(quint16 address, const QByteArray& bytes, int perRecord = 16)
    {
        for (int at = 0; at < bytes.size(); at += perRecord)
            text += record(0, quint16(address + at), bytes.mid(at, perRecord));
        return *this;
    }
    IntelHexText& extendedLinear(quint16 upper) { return add(4, upper); }
    IntelHexText& extendedSegment(quint16 segment) { return add(2, segment); }
    IntelHexText& startLinear(quint32 entry)
    {
        const QByteArray value = QByteArray::fromHex(QByteArray::number(entry, 16).rightJustified(8, '0'));
        text += record(5, 0, value);
        return *this;
    }
    IntelHexText& end()
    {
        text += record(1, 0, QByteArray());
        return *this;
    }
    IntelHexText& raw(const QByteArray& line)
    {
        text += line;
        return *this;
    }

    QByteArray text;

private:
    IntelHexText& add(quint8 type, quint16 value)
    {
        text += record(type, 0, QByteArray(1, char(value >> 8)) + char(value & 0xFF));
        return *this;
    }
};

// Bytes 0, 1, 2, ... wrapping at 251 so that pages are told apart.
inline QByteArray countingBytes(int size, int start = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((start + i) % 251);
    return bytes;
}
