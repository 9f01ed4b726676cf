#include "workers/UnitSettings.h"

#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "drivers/KevaruSettingsFiles.h"
#include "workers/KevaruVersion.h"

#include <QDebug>

ErrorCodeString UnitSettings::takeConfig(KevaruConfig_2_0_0& next, const KevaruConfig_2_0_0& current,
                                         const QString& userName, const QDateTime& now)
{
    const ErrorCodeString invalid = next.isValid();
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    // The converters are clocked for 50 or 60 Hz only: any other default
    // would time every test by a rate the unit does not measure at.
    if (next.defaultFrequency != 50.0 && next.defaultFrequency != 60.0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Default frequency must be 50 or 60 Hz"));
    next.insertedBy = userName;
    next.insertedDateTime = now;
    if (next == current)
        return ErrorCodeString();
    qInfo() << Q_FUNC_INFO << "Saving config";
    return KevaruSettingsFiles::saveConfig(next);
}

ErrorCodeString UnitSettings::takePrefs(KevaruPreferences1_0_1& next, const KevaruPreferences1_0_1& current,
                                        const QDateTime& now)
{
    const ErrorCodeString invalid = next.isValid();
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    next.insertedBy = next.userName;
    next.insertedDateTime = now;
    if (next == current)
        return ErrorCodeString();
    qInfo() << Q_FUNC_INFO << "Saving prefs";
    return KevaruSettingsFiles::savePrefs(next);
}

KevaruFixedConfig UnitSettings::fixedConfig(const Version& mbFpgaRev, const Version& ctFpgaRev,
                                            const Version& dbSchemaRev, const MetCalibration_3_0_0& metCal)
{
    KevaruFixedConfig fixed;
    fixed.softwareRev = KevaruVersion::software();
    QByteArray uname = ComplexSystemCommand::execute(QStringLiteral("uname"), {QStringLiteral("-r")});
    const int nul = uname.indexOf('\0');
    if (nul >= 0)
        uname.truncate(nul);
    fixed.linuxRev = QString::fromUtf8(uname);
    fixed.mbFpgaRev = mbFpgaRev;
    fixed.ctFpgaRev = ctFpgaRev;
    fixed.dbSchemaRev = dbSchemaRev;
    fixed.deviceModel = QStringLiteral("FEXO. 19");
    fixed.deviceSerial = metCal.serialNo;
    fixed.deviceCalDate = metCal.calDate;
    fixed.technician = metCal.technician;
    fixed.thermalCutoff = 100.0;
    fixed.thermalRestore = 80.0;
    fixed.buildDate = KevaruVersion::buildDate();
    fixed.buildTime = KevaruVersion::buildTime();
    return fixed;
}
