/*
 * msLeftToNotice decides whether a notice is shown and how much time is left, and notice words
 * that result. The current time is an argument, so neither reads the clock.
 */
#include "Common/rules/CalibrationDue.h"

std::optional<qint64> CalibrationDue::msLeftToNotice(const QDateTime& calDate, qint32 notifyDays,
                                                     const QDateTime& now)
{
    if (notifyDays == -1)
        return std::nullopt;
    const qint64 left = now.msecsTo(calDate.addYears(1));
    // With a preference of 30, exactly 30 days left gives nothing; a millisecond less gives a
    // notice of 29 day(s).
    if (left >= qint64(notifyDays) * dayMs)
        return std::nullopt;
    return left;
}

QString CalibrationDue::notice(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now)
{
    const std::optional<qint64> left = msLeftToNotice(calDate, notifyDays, now);
    if (!left)
        return QString();
    const QString head = QStringLiteral("Calibration due notification:\r\nMetrology calibration ");
    // Less than a day overdue is "0 day(s) ago": the sign, not the days, says which.
    if (*left < 0)
        return head + QStringLiteral("was due %1 day(s) ago").arg(-*left / dayMs);
    return head + QStringLiteral("is due in %1 day(s)").arg(*left / dayMs);
}
