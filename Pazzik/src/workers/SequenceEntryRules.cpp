#include "workers/SequenceEntryRules.h"

#include "workers/GeneratorSetupRules.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

using S = PazzikStatus;

namespace sequenceEntryText {
QString entryText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}

ErrorCodeString sequencePleaseFix(const char* text, const ErrorCodeString& error)
{
    return ErrorCodeString(ERR_INTERNAL, entryText(text) + error.toString());
}

// An "ADV" load whose meter pulses further apart than this delivers too little to test.
constexpr double maxAdvancedSecondsPerPulse = 1000.0;
}
using namespace sequenceEntryText;

SequenceEntryRules::SequenceEntryRules(const PazzikStatus& status, const PazzikConfig& config,
                                       const PazzikFixedConfig& fixedConfig, const GeneratorSetupRules& rules)
    : status(status), config(config), fixedConfig(fixedConfig), rules(rules)
{
}

Service SequenceEntryRules::serviceOf(const Sequence& sequence) const
{
    if (sequence.service.isEmpty() || sequence.service == QLatin1String("Universal"))
        return Service(status.activeService);
    return Service(sequence.service);
}

ErrorCodeString SequenceEntryRules::pendingErrors(const PendingErrors& errors) const
{
    if (!errors.initErrors.isEmpty())
        return sequencePleaseFix("Please fix initialization error and reboot.\r\n\r\n", errors.initErrors.first());
    if (errors.metCalError.errorCode != ERR_NONE)
        return sequencePleaseFix("Please fix MET error and try again.\r\n\r\n", errors.metCalError);
    if (errors.wfgCalError.errorCode != ERR_NONE)
        return sequencePleaseFix("Please fix WFG error and try again.\r\n\r\n", errors.wfgCalError);
    if (errors.serialBusError.errorCode != ERR_NONE)
        return sequencePleaseFix("Please fix Serial error and try again.\r\n\r\n", errors.serialBusError);
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, entryText("Unit is too hot right now. Please let it cool off!"));
    return ErrorCodeString();
}

// The model, the sockets, pending errors, temperature and the mode in
// progress; a redo may also come while the sequence runs.
ErrorCodeString SequenceEntryRules::unitChecks(const PendingErrors& errors, Request request) const
{
    const bool redo = request == Redo;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        return ErrorCodeString(ERR_INTERNAL, redo ? entryText("Ludran3 cannot redo tests") : entryText("Ludran3 cannot enter sequence mode"));
    if (fixedConfig.numExpectedSockets == 0)
        return ErrorCodeString(ERR_INTERNAL, entryText("Socketless units don't run sequence tests"));
    const ErrorCodeString pending = pendingErrors(errors);
    if (pending.errorCode != ERR_NONE)
        return pending;
    const auto mode = status.operatingMode;
    const bool free = mode == S::PZ_MODE_IDLE || mode == S::PZ_MODE_DRIVE || mode == S::PZ_MODE_PULSE_ALIGN
                      || (redo && mode == S::PZ_MODE_SEQUENCE);
    if (!free)
        return ErrorCodeString(ERR_BUSY, entryText("Device is busy"));
    if (!redo && config.synthType == PazzikConfig::NoSynthesizer)
        return ErrorCodeString(ERR_BUSY, entryText("This device has no amplifiers to drive the socket"));
    return ErrorCodeString();
}

ErrorCodeString SequenceEntryRules::redoUnitChecks(const PendingErrors& errors) const
{
    return unitChecks(errors, Redo);
}

ErrorCodeString SequenceEntryRules::serviceAndSocketChecks(const Sequence& sequence, const Service& service) const
{
    if (!service.isValid())
        return ErrorCodeString(ERR_BAD_DATA, entryText("Unknown service"));
    if (config.synthType == PazzikConfig::ThreePhaseUnit && !service.is3Phase())
        return ErrorCodeString(ERR_BAD_DATA, entryText("Must be a 3 phase service"));
    if (config.isSpOrSinglePhaseSynth() && !service.isSeriesParallel())
        return ErrorCodeString(ERR_BAD_DATA, entryText("Must be a SP service"));
    if (!MeterFormInfo(status.meterForm).containsService(service))
        return ErrorCodeString(ERR_BAD_DATA, entryText("Service is not appropriate for the target meter form!"));
    const int emptySocket = rules.getNumFirstUnpopulatedSocket();
    if (emptySocket != 0)
        return ErrorCodeString(ERR_CUSTOM_MSG, entryText("Enter meter into socket ") + QString::number(emptySocket));
    if (status.socketMeterStatus.contains(MTR_BYPASS) && !sequence.compatibleWithBypassMeters())
        return ErrorCodeString(ERR_CUSTOM_MSG, entryText("Cannot run this sequence with bypass covers"));
    return ErrorCodeString();
}

ErrorCodeString SequenceEntryRules::prepare(const PendingErrors& errors, Sequence& sequence, Service& service) const
{
    service = serviceOf(sequence);
    if (sequence.service.isEmpty() || sequence.service == QLatin1String("Universal"))
        sequence.service = service.serviceName();
    for (int i = 0; i < sequence.setups.size(); ++i)
        sequence.setups[i].testIndex = i;
    ErrorCodeString result = unitChecks(errors, Entry);
    if (result.errorCode == ERR_NONE)
        result = serviceAndSocketChecks(sequence, service);
    if (result.errorCode != ERR_NONE)
        return result;
    for (TestSetup& setup : sequence.setups)
        rules.updateWfgSetup(setup.wfgSetupName, setup.wfgSetup, service);
    return isSequenceApplicable(sequence, service);
}

ErrorCodeString SequenceEntryRules::isSequenceApplicable(const Sequence& sequence, const Service& service) const
{
    const ErrorCodeString invalid = sequence.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    const auto wanted = config.synthType == PazzikConfig::ThreePhaseUnit ? Sequence::PAZZIK_THREE_PHASE
                                                                         : Sequence::PAZZIK_SERIES_PARALLEL;
    if (sequence.deviceType != wanted)
        return ErrorCodeString(ERR_BAD_DATA, entryText("The selected sequence is not compatible with this device!"));
    for (const TestSetup& setup : sequence.setups) {
        const ErrorCodeString refused = setupChecks(setup, service);
        if (refused.errorCode != ERR_NONE)
            return refused;
    }
    return ErrorCodeString();
}

ErrorCodeString SequenceEntryRules::setupChecks(const TestSetup& setup, const Service& service) const
{
    if (!setup.isMeterTest())
        return ErrorCodeString(ERR_BAD_DATA, entryText("Test setup '%1' is invalid because it is not a meter test")
                                                 .arg(QString::number(setup.testIndex)));
    if (setup.testType != TestSetup::MeterDrive) {
        if (config.accuracyCapable && fixedConfig.numExpectedSockets > 1)
            return ErrorCodeString(ERR_BAD_DATA, entryText("For multiple socket units, only meter drive tests are allowed!"));
        if (!config.accuracyCapable)
            return ErrorCodeString(ERR_BAD_DATA, entryText("For non-accuracy units, only meter drive tests are allowed!"));
    }
    const ErrorCodeString verified = rules.verifyWfgSetup(setup.wfgSetupName, setup.wfgSetup, service);
    if (verified.errorCode != ERR_NONE)
        return verified;
    return pulsePeriodCheck(setup);
}

// A test that counts meter pulses needs a load that makes the meter pulse:
// an "ADV" load at most 1000 s a pulse, a named load any finite period (a
// named load without power in the measure type would wait for ever).
ErrorCodeString SequenceEntryRules::pulsePeriodCheck(const TestSetup& setup) const
{
    const bool countsPulses = setup.testType == TestSetup::MeterAccuracy || setup.testType == TestSetup::MeterTimeRun
                              || setup.testType == TestSetup::MeterEnergyDelivery;
    if (!countsPulses)
        return ErrorCodeString();
    const double seconds = std::fabs(
        rules.calculateSecondsPerPulse(setup.wfgSetup, setup.mtMeasureType, status.meterInfos.value(0).meterKt));
    const bool advanced = setup.wfgSetupName == QLatin1String("ADV");
    const bool tooSlow = !std::isfinite(seconds) || (advanced && seconds > maxAdvancedSecondsPerPulse);
    if (!tooSlow)
        return ErrorCodeString();
    switch (setup.mtMeasureType) {
    case TestSetup::Wh:
        return ErrorCodeString(ERR_BAD_DATA, entryText("Test setup '%1' is invalid because advanced setup will deliver little to no Wh").arg(setup.mtTag));
    case TestSetup::VARh:
        return ErrorCodeString(ERR_BAD_DATA, entryText("Test setup '%1' is invalid because advanced setup will deliver little to no VARh").arg(setup.mtTag));
    case TestSetup::VAh:
        return ErrorCodeString(ERR_BAD_DATA, entryText("Test setup '%1' is invalid because advanced setup will deliver little to no VAh").arg(setup.mtTag));
    default:
        qWarning() << Q_FUNC_INFO << "This should never happen";
        return ErrorCodeString(ERR_BAD_DATA, entryText("Invalid mType!"));
    }
}
