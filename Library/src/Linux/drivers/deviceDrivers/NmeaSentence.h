#pragma once

#include <QByteArray>
#include <QList>

// NMEA 0183 framing: "$", the body, "*", two hex digits of the XOR of the
// body's bytes, CR LF.
class NmeaSentence
{
public:
    static quint8 checksum(const QByteArray& body);
    // The whole line for a body such as "GPGGA,...".
    static QByteArray build(const QByteArray& body);
    // The comma-separated fields of a received line, the first being the
    // "$" and the sentence name ("$GPRMC"); empty when the line is no
    // sentence or its checksum is missing or wrong, since a corrupted
    // sentence may carry any time or position.
    static QList<QByteArray> fields(const QByteArray& line);
};
