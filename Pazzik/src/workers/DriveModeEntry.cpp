/*
 * Decides whether a drive or pulse-align request may go ahead. serviceOf turns the requested name
 * into a service, and check then runs the unit's checks, the service's checks and the setup rules,
 * stopping at the first refusal. The setup is handed over for completion only after the first two
 * groups pass.
 */
#include "DriveModeEntry.h"

#include "workers/GeneratorSetupRules.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"

#include <QCoreApplication>

namespace {
QString driveEntryText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}

// Puts the instruction first, then a blank line and the pending error's own text, so the operator
// sees both what to do and why.
ErrorCodeString pleaseFix(const char* text, const ErrorCodeString& error)
{
    return ErrorCodeString(ERR_INTERNAL, driveEntryText(text) + QStringLiteral("\r\n\r\n") + error.toString());
}
}

DriveModeEntry::DriveModeEntry(const PazzikStatus& status, const PazzikConfig& config,
                               const PazzikFixedConfig& fixedConfig, const GeneratorSetupRules& rules)
    : status(status), config(config), fixedConfig(fixedConfig), rules(rules)
{
}

// Compares the name exactly; any other name goes to Service as given, and a name it does not know
// is caught later by the isValid test in serviceChecks.
Service DriveModeEntry::serviceOf(const QString& nService) const
{
    if (nService.isEmpty() || nService == QLatin1String("Universal"))
        return Service(status.activeService);
    return Service(nService);
}

// The order decides which message the operator gets: a unit that has a pending metrology error and
// is also too hot reports the metrology error.
ErrorCodeString DriveModeEntry::unitChecks(Mode mode, const PendingErrors& errors) const
{
    const bool pulseAlign = mode == PulseAlign;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        return ErrorCodeString(ERR_INTERNAL, driveEntryText(pulseAlign ? "Ludran3 cannot enter pulse align mode"
                                                                  : "Ludran3 cannot enter drive mode"));
    if (!errors.initErrors.isEmpty())
        return pleaseFix("Please fix initialization error and reboot.", errors.initErrors.first());
    if (errors.metCalError.errorCode != ERR_NONE)
        return pleaseFix("Please fix MET error and try again.", errors.metCalError);
    // A generator calibration error blocks pulse align only; drive mode goes on to the next check.
    if (pulseAlign && errors.wfgCalError.errorCode != ERR_NONE)
        return pleaseFix("Please fix WFG error and try again.", errors.wfgCalError);
    if (errors.serialBusError.errorCode != ERR_NONE)
        return pleaseFix("Please fix Serial error and try again.", errors.serialBusError);
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, driveEntryText("Unit is too hot right now. Please let it cool off!"));
    // Drive and pulse align do not count as busy, so a new setup can be requested while one of
    // them is running.
    const auto running = status.operatingMode;
    if (running != PazzikStatus::PZ_MODE_IDLE && running != PazzikStatus::PZ_MODE_DRIVE
        && running != PazzikStatus::PZ_MODE_PULSE_ALIGN)
        return ErrorCodeString(ERR_BUSY, driveEntryText("Device is busy"));
    if (pulseAlign && !config.accuracyCapable)
        return ErrorCodeString(ERR_BAD_DATA, driveEntryText("This device cannot run pulse align"));
    if (config.synthType == PazzikConfig::NoSynthesizer)
        return ErrorCodeString(ERR_BUSY, driveEntryText("This device has no amplifiers to drive the socket"));
    return ErrorCodeString();
}

ErrorCodeString DriveModeEntry::serviceChecks(const Service& service) const
{
    if (!service.isValid())
        return ErrorCodeString(ERR_BAD_DATA, driveEntryText("Unknown service"));
    // A three-phase unit takes only three-phase services and the series-parallel or single-phase
    // kinds only series-parallel ones; other synthesizer types skip both tests.
    if (config.synthType == PazzikConfig::ThreePhaseUnit && !service.is3Phase())
        return ErrorCodeString(ERR_BAD_DATA, driveEntryText("Must be a 3 phase service"));
    if (config.isSpOrSinglePhaseSynth() && !service.isSeriesParallel())
        return ErrorCodeString(ERR_BAD_DATA, driveEntryText("Must be a SP service"));
    if (!MeterFormInfo(status.meterForm).containsService(service))
        return ErrorCodeString(ERR_BAD_DATA, driveEntryText("Service is not appropriate for the target meter form!"));
    // Socket numbers shown to the operator start at 1, which leaves 0 to mean that no expected
    // socket is empty.
    const int emptySocket = rules.getNumFirstUnpopulatedSocket();
    if (emptySocket != 0)
        return ErrorCodeString(ERR_CUSTOM_MSG, driveEntryText("Enter meter into socket ") + QString::number(emptySocket));
    return ErrorCodeString();
}

ErrorCodeString DriveModeEntry::check(Mode mode, const PendingErrors& errors, QString& wfgSetupName, WfgSetup& setup,
                                      const Service& service) const
{
    ErrorCodeString result = unitChecks(mode, errors);
    if (result.errorCode == ERR_NONE)
        result = serviceChecks(service);
    if (result.errorCode != ERR_NONE)
        return result;
    // The update must precede the verification, which judges the completed setup. A refusal from
    // verifyWfgSetup therefore comes after the name and setup were handed over for change, while
    // earlier refusals leave both untouched.
    rules.updateWfgSetup(wfgSetupName, setup, service);
    return rules.verifyWfgSetup(wfgSetupName, setup, service);
}
