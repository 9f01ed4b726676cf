#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "workers/DriveModeEntry.h"

#include <functional>

class GeneratorSetupRules;
class ModuleSupplyModes;
class OperatorPrompt;
class PazzikDriveModes;
class UnitCalibrationModes;

// A request to enter a generating or service mode: the mode's own checks
// first, then the prompt closed, the mode's values set and its step 0, so
// that its handler runs from the next tick. Runs on the core's thread; each
// answer is the first refusal or success.
class PazzikModeEntries
{
public:
    struct Modes
    {
        ModuleSupplyModes& supply;
        UnitCalibrationModes& calibration;
        PazzikDriveModes& drive;
    };
    struct Hooks
    {
        std::function<DriveModeEntry::PendingErrors()> pendingErrors;
        // The sockets' default meters of a form.
        std::function<void(quint8 form)> setDefaultMeters;
    };

    PazzikModeEntries(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                      const GeneratorSetupRules& rules, OperatorPrompt& prompt, qint32& subState, Modes modes,
                      Hooks hooks);

    // An accepted empty setup enters no mode: switchOff says the sockets go off.
    ErrorCodeString driveOrPulseAlign(bool pulseAlign, const QString& wfgSetupName, const WfgSetup& setup,
                                      const QString& service, bool& switchOff);
    ErrorCodeString disconnect(double current, bool enaBV);
    ErrorCodeString plc(double voltage, double current);
    ErrorCodeString externalCalibration();
    ErrorCodeString wfgCalibration();
    // The mode without a request: a generator unit listens to its station
    // (its step kept), a board is idle with no test's setup or results.
    void idle(bool generatorUnit);

private:
    void enterServiceMode(PazzikStatus::PZ_OPERATING_MODE mode);

    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const GeneratorSetupRules& rules;
    OperatorPrompt& prompt;
    qint32& subState;
    Modes modes;
    Hooks hooks;
};
