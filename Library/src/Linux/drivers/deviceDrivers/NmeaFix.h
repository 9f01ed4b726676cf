#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

// What a GPS receiver's NMEA sentences tell: the position from GGA sentences
// and the UTC date and time from RMC sentences. Other sentences, and lines
// that are no sentence or fail their checksum, change nothing.
class NmeaFix
{
public:
    // Reads one received line; true when it was a GGA or an RMC sentence,
    // whether or not it changed anything.
    bool take(const QByteArray& line);

    // Invalid before the first valid RMC sentence and after one without time
    // or date.
    QDateTime timeUTC() const { return utc; }
    // Degrees, north and east positive; 0 until the first valid GGA sentence.
    double latitude() const { return lat; }
    double longitude() const { return lon; }

private:
    void parseGga(const QList<QByteArray>& fields);
    void parseRmc(const QList<QByteArray>& fields);

    QDateTime utc;
    double lat = 0;
    double lon = 0;
};
