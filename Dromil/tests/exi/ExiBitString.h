/*
 * Turns bytes into bit text, most significant bit first, and back, so a test can edit a stream at
 * any bit position.
 */
#pragma once

// Streams as strings of '0' and '1', for tests that splice or flip bits.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace ExiBitString {

inline QString fromBytes(const QByteArray& bytes)
{
    QString bits;
    // The uchar cast keeps bytes from 0x80 up from becoming negative; 5 gives 00000101.
    for (const char byte : bytes)
        bits += QString::number(uchar(byte), 2).rightJustified(8, '0');
    return bits;
}

// Zero-padded to whole bytes.
inline QByteArray toBytes(QString bits)
{
    while (bits.size() % 8 != 0)
        bits += '0';
    QByteArray bytes;
    for (int i = 0; i < bits.size(); i += 8)
        bytes.append(char(bits.mid(i, 8).toUInt(nullptr, 2)));
    return bytes;
}

// When one string is a prefix of the other, returns the shorter length.
inline int firstDifference(const QString& a, const QString& b)
{
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

}

inline const uint8_t* exiBytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}
