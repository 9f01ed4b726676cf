/*
 * Each request runs its worker's checks first, and a refusal returns before anything here changes,
 * so the running mode goes on. An accepted drive or pulse-align request is handed to the drive
 * worker, which takes the setup. The service modes go through enterServiceMode and then write
 * their own values into the shared status. Each of these paths closes the prompt and puts the
 * shared step back to 0.
 */
#include "workers/PazzikModeEntries.h"

#include "Common/structs/staticStructs/Service.h"
#include "Linux/workers/OperatorPrompt.h"
#include "workers/ModuleSupplyModes.h"
#include "workers/PazzikDriveModes.h"
#include "workers/UnitCalibrationModes.h"

using S = PazzikStatus;

PazzikModeEntries::PazzikModeEntries(PazzikStatus& liveStatus, const PazzikConfig& liveConfig,
                                     const PazzikFixedConfig& liveFixedConfig, const GeneratorSetupRules& setupRules,
                                     OperatorPrompt& operatorPrompt, qint32& modeStep, Modes unitModes,
                                     Hooks entryHooks)
    : status(liveStatus),
      config(liveConfig),
      fixedConfig(liveFixedConfig),
      rules(setupRules),
      prompt(operatorPrompt),
      subState(modeStep),
      modes(unitModes),
      hooks(std::move(entryHooks))
{
}

// The check gets local copies of the name and setup, and the steps after it use those copies, not
// the caller's arguments.
ErrorCodeString PazzikModeEntries::driveOrPulseAlign(bool pulseAlign, const QString& wfgSetupName,
                                                     const WfgSetup& wanted, const QString& nService, bool& switchOff)
{
    // Cleared before the check, so a refusal cannot leave the flag set from an earlier call.
    switchOff = false;
    const DriveModeEntry entry(status, config, fixedConfig, rules);
    const Service service = entry.serviceOf(nService);
    QString name = wfgSetupName;
    WfgSetup setup = wanted;
    const ErrorCodeString refusal = entry.check(pulseAlign ? DriveModeEntry::PulseAlign : DriveModeEntry::Drive,
                                                hooks.pendingErrors(), name, setup, service);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // Asking for nothing switches the sockets off.
    if (setup.isEmpty()) {
        // Returns before the prompt is closed and the step reset: this method changes neither, and
        // the caller has to act on the flag.
        switchOff = true;
        return ErrorCodeString();
    }
    prompt.close();
    modes.drive.enter(pulseAlign, name, setup, service.serviceName());
    subState = 0;
    return ErrorCodeString();
}

ErrorCodeString PazzikModeEntries::disconnect(double current, bool enaBV)
{
    const ErrorCodeString refusal = modes.supply.checkDisconnect(hooks.pendingErrors(), current, enaBV);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    enterServiceMode(S::PZ_MODE_DISCONNECT);
    status.disconnectModeCurrent = current;
    status.disconnectModeBackVoltageEnabled = enaBV;
    return ErrorCodeString();
}

ErrorCodeString PazzikModeEntries::plc(double voltage, double current)
{
    const ErrorCodeString refusal = modes.supply.checkPlc(hooks.pendingErrors(), voltage);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    enterServiceMode(S::PZ_MODE_PLC);
    status.plcModeVoltage = voltage;
    status.plcModeCurrent = current;
    return ErrorCodeString();
}

ErrorCodeString PazzikModeEntries::externalCalibration()
{
    const ErrorCodeString refusal = modes.calibration.checkExternal(hooks.pendingErrors());
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // Only an accepted request replaces the sockets' meters; after a refusal they stay as they
    // were.
    hooks.setDefaultMeters(9);
    enterServiceMode(S::PZ_MODE_EXT_CALIBRATION);
    return ErrorCodeString();
}

ErrorCodeString PazzikModeEntries::wfgCalibration()
{
    const ErrorCodeString refusal = modes.calibration.checkWfg(hooks.pendingErrors());
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    hooks.setDefaultMeters(9);
    enterServiceMode(S::PZ_MODE_WFG_CALIBRATION);
    return ErrorCodeString();
}

// A generator unit returns early, so its test setup, results and pulse count are kept along with
// its step.
void PazzikModeEntries::idle(bool generatorUnit)
{
    if (generatorUnit) {
        status.operatingMode = S::PZ_MODE_LISTENING;
        return;
    }
    status.operatingMode = S::PZ_MODE_IDLE;
    status.activeTestSetup = TestSetup();
    // The results are reset in place, so the list keeps its length.
    for (MeterTestResult& result : status.activeTestResults)
        result = MeterTestResult();
    status.pulseAlignModePulses = 0;
    subState = 0;
}

// Nothing here can refuse, so callers run their check first. The wait state and its message are
// cleared with the prompt; otherwise the status would still show a question that is no longer
// open.
void PazzikModeEntries::enterServiceMode(S::PZ_OPERATING_MODE mode)
{
    prompt.close();
    status.userInputState = S::PZ_WAIT_NONE;
    status.userInputStateMsg.clear();
    status.operatingMode = mode;
    subState = 0;
}
