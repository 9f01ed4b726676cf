#pragma once

#include <QDateTime>
#include <QString>

// The notice shown at start when the metrology calibration, due one year
// after its date, is due within the preferred number of days or overdue:
// the number of whole days (truncated) on a line of its own. Empty when
// there is nothing to say or the preference is -1.
class CalibrationDueNotice
{
public:
    CalibrationDueNotice() = delete;

    static constexpr qint64 dayMs = 86400000;

    static QString text(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now);
};
