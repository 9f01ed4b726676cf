#include "workers/StartNotice.h"

#include "Projects/Kevaru/KevaruConfig_2_0_0.h"

#include <QDebug>
#include <QStringList>

StartNotice::StartNotice(const QVector<ErrorCodeString>& initErrors, const ErrorCodeString& metCalError,
                         const ErrorCodeString& wfgCalError, const MetCalibration_3_0_0& metCal,
                         qint32 calDueNotifyDays, const QDateTime& now)
{
    constexpr qint64 msPerDay = 86400000;
    if (!initErrors.isEmpty()) {
        QStringList all;
        for (const ErrorCodeString& initError : initErrors)
            all << initError.toString();
        qCritical().noquote() << Q_FUNC_INFO << all.join(QStringLiteral(", "));
        error = initErrors.first();
    } else if (metCalError.errorCode != ERR_NONE) {
        error = metCalError;
    } else if (wfgCalError.errorCode != ERR_NONE) {
        error = wfgCalError;
    } else if (metCal.serialNo.isEmpty()) {
        info = QStringLiteral("This unit needs to be calibrated!\r\nUsing default calibration");
    } else if (calDueNotifyDays != -1) {
        const qint64 diff = now.msecsTo(metCal.calDate.addYears(1));
        if (diff < qint64(calDueNotifyDays) * msPerDay) {
            if (diff < 0)
                info = QStringLiteral("Calibration due notification:\r\nMetrology calibration was due ")
                       + QString::number(diff / -msPerDay) + QStringLiteral(" day(s) ago");
            else
                info = QStringLiteral("Calibration due notification:\r\nMetrology calibration is due in ")
                       + QString::number(diff / msPerDay) + QStringLiteral(" day(s)");
        }
    }
}

ErrorCodeString StartNotice::missingPartNumber(const KevaruConfig_2_0_0& config)
{
    if (config.mainBoardPN.toString().isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the main board part number!"));
    if (config.ctBoardPN.toString().isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the CT board part number!"));
    return ErrorCodeString();
}
