#pragma once

#include <QDateTime>

// The unit's clock set from GPS: only a GPS time more than a minute ahead of
// the clock, 31 reports in a row (a time behind the clock never sets it, nor
// one before 2000). Header-only: every program's core holds one.
class GpsClockRule
{
public:
    static constexpr qint64 aheadMs = 60000;
    static constexpr int reportsBeforeSet = 31;

    // True when the clock is to be set to this report's time.
    bool report(const QDateTime& gpsUtc, const QDateTime& unitTime)
    {
        static const QDateTime y2000(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        if (!gpsUtc.isValid() || gpsUtc <= y2000 || unitTime.msecsTo(gpsUtc) <= aheadMs) {
            timeOffCounter = 0;
            return false;
        }
        if (++timeOffCounter < reportsBeforeSet)
            return false;
        timeOffCounter = 0;
        return true;
    }

private:
    int timeOffCounter = 0;
};
