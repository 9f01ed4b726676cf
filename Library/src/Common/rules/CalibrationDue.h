#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// When the operator is told that the metrology calibration falls due: it is
// due one year after its date, and the notice comes within the preferred
// number of days before that and stays once it is overdue. A preference of
// -1 asks for no notice at all.
class CalibrationDue
{
public:
    CalibrationDue() = delete;

    static constexpr qint64 dayMs = 86400000;

    // The time left until the calibration is due (negative once overdue),
    // nothing when no notice is to be shown.
    static std::optional<qint64> msLeftToNotice(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now);
    // The notice with the whole days left or overdue (truncated towards
    // zero); empty when there is nothing to say.
    static QString notice(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now);
};
