#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/currentModeFlags.h"

#include <array>
#include <functional>
#include <memory>

class GeneratorSetupRules;

// The core's two small machines that take the generator to a setup, or off,
// one step a tick: socket modules and transformer taps through the bus
// worker, then the generator through its engine, then the acquisition
// restart. Each step sends one request and the next waits for its answer
// and for the engine's report of the setup it runs. A request left
// unanswered for longer than the bound ends the process with a device
// error, so a silent worker cannot hold the unit in a mode for ever. Runs on
// the core's thread; the core supplies the requests as hooks.
class GeneratorPowerSequence
{
public:
    enum WFG_POWER_ON_SUB_STATE : qint32 { WON_IDLE = 0, WON_SET_VRM_DEVICES = 1, WON_WFG_POWER_ON = 2, WON_END = 3 };
    enum WFG_POWER_OFF_SUB_STATE : qint32 {
        WOFF_IDLE = 0,
        WOFF_WFG_POWER_OFF = 1,
        WOFF_SET_VRM_DEVICES = 2,
        WOFF_END = 3,
    };
    static constexpr qint64 defaultRequestBoundMs = 30000;

    struct Requests
    {
        std::function<void(const WfgSetup&, const AmpXfrmState&, bool errDetect, bool applyRmsCorrections,
                           bool applyPhaseCorrections, bool enableLineLock, const eLambda&)>
            wfgPowerOn;
        std::function<void(bool force, const eLambda&)> wfgPowerOff;
        std::function<void(quint8 form, const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom,
                           const AmpXfrmState&, const AuxXfrmState&, const eLambda&)>
            setMcDevicesNormalMode;
        std::function<void(const eLambda&)> setMcDevicesFormNone;
        std::function<void(bool enabled)> metSetAdcsEnabled;
        // setAndStartAcquire with no pulses, no seconds and no callback.
        std::function<void(const WfgSetup&, bool start)> startAcquire;
        std::function<void(const ErrorCodeString&)> deviceError;
        // An unknown sub-state: the core goes idle with this text.
        std::function<void(const QString& message)> internalError;
    };

    GeneratorPowerSequence(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                           const GeneratorSetupRules& rules, Requests requests, std::shared_ptr<I_Clock> clock);

    // The bound on every wait (a setting).
    void setRequestBoundMs(qint64 ms) { requestBoundMs = ms; }

    void startWfgPowerOnProcess(const QString& setupName, const WfgSetup& setup, bool resetMet,
                                bool enableCorrections);
    void startWfgPowerOffProcess();
    // One step of whichever machine runs: the power-off first.
    void process();
    void processWfgPowerOn();
    void processWfgPowerOff();
    // The engine's report of the setup it runs.
    void newWfgEngineSetup(const WfgSetup& setup);

    bool isBusy() const { return wfgPowerOnSubState != WON_IDLE || wfgPowerOffSubState != WOFF_IDLE; }
    qint32 powerOnSubState() const { return wfgPowerOnSubState; }
    qint32 powerOffSubState() const { return wfgPowerOffSubState; }
    // Tests and the invalid-state path set it directly.
    void setPowerOnSubState(qint32 subState) { wfgPowerOnSubState = subState; }
    WfgSetup targetSetup() const { return targetWfgSetup; }
    // Waiting for the engine (a station: its unit) to report the target.
    bool awaitsWfgSetup() const { return waitingForNewWfgSetup; }
    WfgSetup engineSetup() const { return activeWfgEngineSetup; }

private:
    using Taps = std::array<quint8, 3>;
    Taps tapsOf(const WfgSetup& setup) const;
    currentModeFlags currentSetupOf(const WfgSetup& setup) const;
    AmpXfrmState ampStateOf(const Taps& taps) const;
    void sendPowerOn(const WfgSetup& setup, bool duringSetup);
    void configureModules();
    // Marks a wait; true when an earlier one has outlasted the bound.
    void startWaiting();
    bool waitExpired();
    void abandon(const char* step);

    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const GeneratorSetupRules& rules;
    Requests requests;
    std::shared_ptr<I_Clock> clock;
    qint64 requestBoundMs = defaultRequestBoundMs;
    qint64 waitStartedMs = 0;

    qint32 wfgPowerOnSubState = WON_IDLE;
    qint32 wfgPowerOffSubState = WOFF_IDLE;
    WfgSetup targetWfgSetup;
    WfgSetup activeWfgEngineSetup;
    bool waitingForNewWfgSetup = false;
    bool wfgPowerOnEnableCorrections = true;
    bool wfgPowerOnResetMet = true;
    bool onWaitingForScm = false;
    bool offWaitingForScm = false;
    Taps oldSPVMode{{0, 0, 0}};
    Taps newSPVMode{{0, 0, 0}};
    currentModeFlags iModeByService;
    currentModeFlags oldCurrentSetup;
    currentModeFlags newCurrentSetup;
};
