#include "NmeaFix.h"

#include "Linux/drivers/deviceDrivers/NmeaSentence.h"

#include <cmath>

namespace {
// ddmm.mmmm (or dddmm.mmmm) to degrees.
double degrees(double value)
{
    return std::floor(value / 100) + std::fmod(value, 100) / 60;
}
}

bool NmeaFix::take(const QByteArray& line)
{
    const QList<QByteArray> fields = NmeaSentence::fields(line);
    if (fields.isEmpty())
        return false;
    if (fields.first() == "$GPGGA")
        parseGga(fields);
    else if (fields.first() == "$GPRMC")
        parseRmc(fields);
    else
        return false;
    return true;
}

void NmeaFix::parseGga(const QList<QByteArray>& fields)
{
    if (fields.size() != 15)
        return;
    bool fixOk = false;
    const int fixQuality = fields[6].toInt(&fixOk);
    bool latOk = false;
    bool lonOk = false;
    const double latValue = fields[2].toDouble(&latOk);
    const double lonValue = fields[4].toDouble(&lonOk);
    if (!fixOk || fixQuality < 1 || !latOk || !lonOk)
        return;
    lat = fields[3] == "S" ? -degrees(latValue) : degrees(latValue);
    lon = fields[5] == "W" ? -degrees(lonValue) : degrees(lonValue);
}

void NmeaFix::parseRmc(const QList<QByteArray>& fields)
{
    if (fields.size() != 13)
        return;
    const QByteArray& time = fields[1];
    const QByteArray& date = fields[9];
    // A void report ('V') carries the module's own clock, which may be
    // anything until it has a fix: the time is unknown.
    const bool valid = fields[2] == "A" && !time.isEmpty() && time != "0" && !date.isEmpty() && date != "0";
    if (!valid) {
        utc = QDateTime();
        return;
    }
    // Date and time apart: read together as local time, a time inside a
    // daylight-saving gap would come out shifted.
    const QDate day = QDate::fromString(QString::fromLatin1(date), QStringLiteral("ddMMyy")).addYears(100);
    const QTime clock = QTime::fromString(QString::fromLatin1(time), QStringLiteral("HHmmss.zzz"));
    utc = day.isValid() && clock.isValid() ? QDateTime(day, clock, Qt::UTC) : QDateTime();
}
