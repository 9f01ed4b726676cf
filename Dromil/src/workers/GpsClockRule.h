#pragma once

#include <QDateTime>

// The unit's clock set from GPS: only a GPS time more than a minute ahead of
// the clock, 31 reports in a row (a time behind the clock never sets it, nor
// one before 2000).
class GpsClockRule
{
public:
    static constexpr qint64 aheadMs = 60000;
    static constexpr int reportsBeforeSet = 31;

    // True when the clock is to be set to this report's time.
    bool report(const QDateTime& gpsUtc, const QDateTime& unitTime);

private:
    int timeOffCounter = 0;
};
