#pragma once

#include <QByteArray>
#include <QtGlobal>

// Little-endian fields of a classic CAN frame's data bytes: bit n is bit
// (n mod 8) of byte (n div 8). Callers check the frame's length first.
namespace CanFrameBits {

inline quint64 littleEndian(const QByteArray& data)
{
    quint64 value = 0;
    const int count = qMin(data.size(), 8);
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(data[i]);
    return value;
}

inline quint32 field(quint64 frame, int firstBit, int width)
{
    return static_cast<quint32>((frame >> firstBit) & ((quint64(1) << width) - 1));
}

inline quint16 word(const QByteArray& data, int index)
{
    return static_cast<quint16>(static_cast<quint8>(data[index]) | (static_cast<quint8>(data[index + 1]) << 8));
}

inline bool bit(const QByteArray& data, int index, int bitNumber)
{
    return (static_cast<quint8>(data[index]) >> bitNumber) & 1;
}

}
