#pragma once

#include <QByteArray>
#include <QtGlobal>

// One frame of the binary packet protocol between the host and the
// microcontroller boards:
//   STX, address, cmd0, cmd1, body length (2, big-endian), body,
//   CRC16 of the body (2, big-endian), ETX.
// Only the body is covered by the CRC; the header is guarded by the receivers'
// own checks of address, commands and framing.
struct BppFrame
{
    static constexpr quint8 stx = 0x02;
    static constexpr quint8 etx = 0x03;
    static constexpr int headerSize = 6;
    static constexpr int overhead = 9; // header, CRC and ETX: the shortest frame
    static constexpr int maxBodyLength = 4096;

    // The frame of a body of at most maxBodyLength bytes (the caller checks).
    static QByteArray encode(quint8 address, quint8 cmd0, quint8 cmd1, const char* body, int length);
    static QByteArray encode(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body);

    // The CRC the body should carry.
    quint16 bodyCrc() const;
    bool crcMatches() const { return crc == bodyCrc(); }
    // The frame as it was received, for logs.
    QByteArray toBytes() const;

    quint8 address = 0;
    quint8 cmd0 = 0;
    quint8 cmd1 = 0;
    QByteArray body;
    quint16 crc = 0xFFFF; // as received
    quint8 end = etx;     // last byte as received
};
