#include "workers/PazzikFirstNotice.h"

#include "workers/CalibrationDueNotice.h"

#include <QCoreApplication>

PazzikFirstNotice::Notice PazzikFirstNotice::choose(const Problems& problems, const PazzikFixedConfig& fixedConfig,
                                                    bool generatorUnit, const MetCalibration_3_0_0& metCal,
                                                    const PazzikPreferences& prefs, const QDateTime& now)
{
    Notice notice;
    if (!problems.initErrors.isEmpty())
        notice.error = problems.initErrors.first();
    else if (problems.serialBusError.errorCode != ERR_NONE)
        notice.error = problems.serialBusError;
    else if (problems.metCalError.errorCode != ERR_NONE)
        notice.error = problems.metCalError;
    else if (problems.wfgCalError.errorCode != ERR_NONE)
        notice.error = problems.wfgCalError;
    else if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran4") && fixedConfig.hasLudran3Board
             && !fixedConfig.ludran3BoardFpgaName.isEmpty()
             && fixedConfig.ludran3BoardSoftwareRev != fixedConfig.mainBoardSoftwareRev)
        notice.information =
            QCoreApplication::translate("PazzikCore", "Ludran3 has different software version than Ludran4");
    else if (!generatorUnit)
        notice.information = CalibrationDueNotice::text(metCal.calDate, prefs.calDueNotifyDays, now);
    return notice;
}
