/*
 * Turns the time left until calibration into a translated notice, or an empty string when no
 * notice is called for.
 */
#include "workers/CalibrationDueNotice.h"

#include "Common/rules/CalibrationDue.h"

#include <QCoreApplication>

namespace {
QString noticeText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}
}

QString CalibrationDueNotice::text(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now)
{
    const std::optional<qint64> remaining = CalibrationDue::msLeftToNotice(calDate, notifyDays, now);
    if (!remaining)
        return QString();
    const QString head = noticeText("Calibration due notification:") + QStringLiteral("\r\n");
    // Dividing by the negative day length makes the overdue count positive, and division cuts
    // toward zero: 36 hours late reads 1 day, 12 hours late reads 0.
    if (*remaining < 0)
        return head + noticeText("Metrology calibration was due ") + QStringLiteral("\r\n")
               + QString::number(*remaining / -CalibrationDue::dayMs) + noticeText(" day(s) ago");
    return head + noticeText("Metrology calibration is due in ") + QStringLiteral("\r\n")
           + QString::number(*remaining / CalibrationDue::dayMs) + noticeText(" day(s)");
}
