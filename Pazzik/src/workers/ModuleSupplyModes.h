#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/currentModeFlags.h"
#include "workers/DriveModeEntry.h"

#include <functional>

class GeneratorSetupRules;

// The two modes in which the socket modules, not the generator, decide what
// the meter sees: disconnect mode (the load side presented apart, back
// voltage optional) and PLC mode (the modules' auto transformer supplies
// the voltage, the generator only current). Entry checks in their fixed
// order, and one step a tick: modules, generator, ADC restart. Each step
// waits for the answer of the one before and, after the generator request,
// for the engine's report of the setup it runs. Runs on the core's thread;
// the core supplies the requests as hooks and keeps the step number.
class ModuleSupplyModes
{
public:
    enum DISCONNECT_MODE_STATE : qint32 {
        DIS_SET_DIS_VRM_DEVICES = 0,
        DIS_WFG_POWER_ON = 1,
        DIS_ADC_RESET = 2,
        DIS_NOP = 3,
    };
    enum PLC_MODE_STATE : qint32 {
        PLC_SET_PLC_VRM_DEVICES = 0,
        PLC_WFG_POWER_ON = 1,
        PLC_ADC_RESET = 2,
        PLC_NOP = 3,
    };

    struct Requests
    {
        std::function<void(quint8 form, const currentModeFlags& iMode, const eLambda&)> setMcDevicesDisconnectMode;
        std::function<void(quint8 form, qint32 voltage, const currentModeFlags& iMode, const eLambda&)>
            setMcDevicesPlcMode;
        std::function<void(const WfgSetup&, const AmpXfrmState&, bool errDetect, bool applyRmsCorrections,
                           bool applyPhaseCorrections, bool enableLineLock, const eLambda&)>
            wfgPowerOn;
        std::function<void(bool enabled)> metSetAdcsEnabled;
        std::function<void(const ErrorCodeString&)> deviceError;
        // An unknown step: the core goes idle and shows this text.
        std::function<void(const QString& message)> internalError;
    };

    ModuleSupplyModes(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                      const GeneratorSetupRules& rules, Requests requests);

    // Success, or the first refusal.
    ErrorCodeString checkDisconnect(const DriveModeEntry::PendingErrors& errors, double current, bool enaBV) const;
    ErrorCodeString checkPlc(const DriveModeEntry::PendingErrors& errors, double voltage) const;

    void processDisconnectMode(qint32& subState);
    void processPlcMode(qint32& subState);
    // The engine's report of the setup it now runs.
    void newWfgEngineSetup() { waitingForNewWfgSetup = false; }

    // The setup and current modes of disconnect mode at the status' current.
    WfgSetup disconnectSetup() const;
    currentModeFlags disconnectCurrentModes() const;
    // The setup and current modes of PLC mode for the active service.
    WfgSetup plcSetup() const;
    currentModeFlags plcCurrentModes(const WfgSetup& plcCdefs) const;

private:
    enum Kind { Disconnect, Plc };
    ErrorCodeString commonChecks(Kind kind, const DriveModeEntry::PendingErrors& errors) const;
    ErrorCodeString socketCheck() const;
    bool enableCPhase() const;
    eLambda moduleAnswer(bool& waitingFlag, const char* signature);
    // The generator and ADC steps both modes share; false on an unknown step.
    bool processGeneratorSteps(qint32& subState, qint32 powerOnStep);

    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const GeneratorSetupRules& rules;
    Requests requests;
    bool disconnectWaitingForScm = false;
    bool plcWaitingForScm = false;
    bool waitingForNewWfgSetup = false;
    WfgSetup targetWfgSetup;
};
