#include "workers/StartNotice.h"

#include "Common/rules/CalibrationDue.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"

#include <QDebug>
#include <QStringList>

StartNotice::StartNotice(const QVector<ErrorCodeString>& initErrors, const ErrorCodeString& metCalError,
                         const ErrorCodeString& wfgCalError, const MetCalibration_3_0_0& metCal,
                         qint32 calDueNotifyDays, const QDateTime& now)
{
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
    } else {
        info = CalibrationDue::notice(metCal.calDate, calDueNotifyDays, now);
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
