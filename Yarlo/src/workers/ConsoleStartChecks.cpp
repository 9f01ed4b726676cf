#include "workers/ConsoleStartChecks.h"

QVector<ErrorCodeString> ConsoleStartChecks::plausibility(const MetCalibration& metCal, const YarloConfig& config,
                                                          const YarloFixedConfig& fixedConfig)
{
    QVector<ErrorCodeString> errors;
    // An unset or default calibration has no serial above 30: nothing to compare.
    if (metCal.serialNo.toLongLong() <= 30)
        return errors;
    if (config.mainBoardPN.toString().isEmpty())
        errors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the main board part number!"));
    if (metCal.model != fixedConfig.deviceModel)
        errors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology and fixed config models do not match")
                                                    + metCal.model + QLatin1Char(' ') + fixedConfig.deviceModel);
    if (metCal.serialNo != fixedConfig.deviceSerial)
        errors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology and fixed config serial numbers do not match"));
    return errors;
}

QString ConsoleStartChecks::calDueNotice(const QDateTime& calDate, const QDateTime& now, qint32 notifyDays)
{
    constexpr qint64 msPerDay = 86400000;
    if (notifyDays == -1)
        return QString();
    const qint64 left = now.msecsTo(calDate.addYears(1));
    if (left >= qint64(notifyDays) * msPerDay)
        return QString();
    const bool due = left >= 0;
    return QStringLiteral("Calibration due notification:\r\nMetrology calibration %1 %2 day(s)%3")
        .arg(due ? QStringLiteral("is due in") : QStringLiteral("was due"))
        .arg(qAbs(left) / msPerDay)
        .arg(due ? QString() : QStringLiteral(" ago"));
}
