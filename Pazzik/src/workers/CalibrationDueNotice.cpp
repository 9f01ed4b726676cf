#include "workers/CalibrationDueNotice.h"

#include <QCoreApplication>

namespace {
QString noticeText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}
}

QString CalibrationDueNotice::text(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now)
{
    if (notifyDays == -1)
        return QString();
    const qint64 remaining = now.msecsTo(calDate.addYears(1));
    if (remaining >= qint64(notifyDays) * dayMs)
        return QString();
    const QString head = noticeText("Calibration due notification:") + QStringLiteral("\r\n");
    if (remaining < 0)
        return head + noticeText("Metrology calibration was due ") + QStringLiteral("\r\n")
               + QString::number(remaining / -dayMs) + noticeText(" day(s) ago");
    return head + noticeText("Metrology calibration is due in ") + QStringLiteral("\r\n")
           + QString::number(remaining / dayMs) + noticeText(" day(s)");
}
