#pragma once

#include <QDateTime>
#include <QString>

// The meter test board's wording of the library's calibration-due notice:
// translated, with the number of whole days on a line of its own.
class CalibrationDueNotice
{
public:
    CalibrationDueNotice() = delete;

    static QString text(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now);
};
