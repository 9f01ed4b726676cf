/*
 * Checks, stamps and stores new settings and calibrations and signals the outcome. An apply method
 * works on a copy, which replaces the current record only after the matching take function has
 * accepted it, so a failed check or save leaves the old record in force. Configurations and
 * accepted metrology calibrations both pass through refreshFixedConfig, which remakes the unit's
 * fixed record and judges the generator's calibration again.
 */
#include "workers/UnitSettings.h"

#include "Common/database/DatabaseHandle.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "drivers/KevaruSettingsFiles.h"
#include "workers/CalibrationModes.h"
#include "workers/KevaruVersion.h"

#include <QDebug>

// The given records are taken without a check, and fixedRecord stays at its defaults until the
// first refreshFixedConfig. The function passed in must be callable, since an empty std::function
// throws when that refresh calls it.
UnitSettings::UnitSettings(const KevaruConfig_2_0_0& config, const KevaruPreferences1_0_1& prefs,
                           FixedConfigOf fixedConfigOf, QObject* parent)
    : QObject(parent), fixedConfigOf(std::move(fixedConfigOf)), configRecord(config), prefsRecord(prefs)
{
}

ErrorCodeString UnitSettings::applyConfiguration(const KevaruConfig_2_0_0& next, const QDateTime& now)
{
    KevaruConfig_2_0_0 stamped = next;
    const ErrorCodeString taken = takeConfig(stamped, configRecord, prefsRecord.userName, now);
    if (taken.errorCode != ERR_NONE)
        return taken;
    // Compared before the assignment below overwrites the old frequency.
    const bool newFrequency = stamped.defaultFrequency != configRecord.defaultFrequency;
    configRecord = stamped;
    // Refreshed before the signal, so that listeners get a fixed record that matches the new
    // configuration. The signal also goes out when the record was unchanged and nothing was
    // written.
    refreshFixedConfig();
    emit configChanged(configRecord, fixedRecord);
    // The idle acquisition keeps the rate it was started with: restarted,
    // the live values follow the new line frequency at once.
    if (newFrequency)
        emit lineFrequencyChanged();
    return ErrorCodeString();
}

ErrorCodeString UnitSettings::applyPreferences(const KevaruPreferences1_0_1& next, const QDateTime& now)
{
    KevaruPreferences1_0_1 stamped = next;
    const ErrorCodeString taken = takePrefs(stamped, prefsRecord, now);
    if (taken.errorCode != ERR_NONE)
        return taken;
    prefsRecord = stamped;
    // Set before the signal, so that directly connected slots already find the new user name in
    // place.
    DatabaseHandle::setInsertedByUsername(prefsRecord.userName);
    emit prefsChanged(prefsRecord);
    return ErrorCodeString();
}

void UnitSettings::takeMetCalibration(const MetCalibration_3_0_0& cal)
{
    // Stored before it is judged: a rejected calibration can still be read through
    // metCalibration() beside its verdict, but no signal goes out for it.
    metCal = cal;
    metCalError = CalibrationModes::metVerdict(metCal);
    if (metCalError.errorCode != ERR_NONE)
        return;
    refreshFixedConfig();
    emit configChanged(configRecord, fixedRecord);
}

void UnitSettings::takeWfgCalibration(const WfgCalibration_1_0_0& cal)
{
    // refreshFixedConfig passes wfgCal itself, so cal may be this very member and the assignment
    // must stand being done onto itself.
    wfgCal = cal;
    wfgCalError = CalibrationModes::wfgVerdict(cal, configRecord.ctBoardSN.toString());
}

I_TestBench::SequenceSettings UnitSettings::sequenceSettings() const
{
    using S = KevaruStatus;
    I_TestBench::SequenceSettings settings;
    settings.userName = prefsRecord.userName;
    settings.siteNoun = prefsRecord.nomSite;
    settings.delayBetweenTestsSeconds = prefsRecord.delayBetweenTests;
    settings.captureTestNotes = prefsRecord.captureTestNotes;
    settings.defaultMultiplierLimit = prefsRecord.defaultMultiplierLimit;
    settings.waitStates = {S::ZV_WAIT_NONE, S::ZV_WAIT_PAUSED, S::ZV_WAIT_DELAY, S::ZV_WAIT_FOR_STRING_REPLY,
                           S::ZV_WAIT_ERROR_MSG};
    return settings;
}

// The values are matched by position, so their order must follow the fields of Device.
SequencePlan::Device UnitSettings::device() const
{
    return {fixedRecord.deviceSerial, fixedRecord.deviceModel, fixedRecord.softwareRev, fixedRecord.deviceCalDate};
}

// The generator's verdict checks its calibration against the configured CT
// board, so it is taken again with every new configuration.
void UnitSettings::refreshFixedConfig()
{
    fixedRecord = fixedConfigOf(metCal);
    takeWfgCalibration(wfgCal);
}

// Success means that next is valid and either equals current or has been saved. It is stamped only
// once both checks have passed.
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

// Works as takeConfig does, except that the stamp names the user in the new record itself, so a
// change of user name is entered under the new name.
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
    // Only the text before the first zero byte, if there is one, goes into linuxRev.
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
