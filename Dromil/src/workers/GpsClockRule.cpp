/*
 * Counts reports over a minute ahead; one that is not, or reaching the 31st, restarts the count
 * from zero.
 */
#include "workers/GpsClockRule.h"

bool GpsClockRule::report(const QDateTime& gpsUtc, const QDateTime& unitTime)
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
