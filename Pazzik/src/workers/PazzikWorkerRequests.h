#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "workers/DriveModeEntry.h"
#include "workers/GeneratorPowerSequence.h"
#include "workers/ModuleSupplyModes.h"
#include "workers/PazzikTestBench.h"
#include "workers/UnitCalibrationModes.h"

#include <QDateTime>

#include <functional>
#include <memory>

class PazzikCore;
class WfgEngine;

// What the core's modes and sequences ask of its workers, as the requests
// their classes take: each one goes out as the core's signal, and one whose
// worker a test left out is answered at once.
class PazzikWorkerRequests
{
public:
    // The core's parts the requests reach; the hooks are the core's own steps.
    struct Context
    {
        bool hasWfg = false;
        bool hasScm = false;
        bool hasMet = false;
        WfgEngine* wfg = nullptr;
        const PazzikStatus* status = nullptr;
        const PazzikConfig* config = nullptr;
        const PazzikFixedConfig* fixedConfig = nullptr;
        // The power sequence, made after its requests.
        std::function<GeneratorPowerSequence*()> power;
        std::function<void(PazzikStatus::PZ_USER_INPUT_STATE, const QString&)> setPrompt;
        std::function<DriveModeEntry::PendingErrors()> pendingErrors;
        std::function<ErrorCodeString()> storeTestResults;
        std::function<QDateTime()> now;
    };

    PazzikWorkerRequests(PazzikCore& core, Context context);

    GeneratorPowerSequence::Requests powerRequests() const;
    ModuleSupplyModes::Requests supplyRequests() const;
    UnitCalibrationModes::Requests calibrationRequests() const;
    PazzikTestBench::Hooks sequenceHooks(const GeneratorSetupRules& setupRules) const;

    // setAndStartAcquire of a setup, without a callback.
    void startAcquire(const WfgSetup& setup, qint32 pulses, bool start) const;
    void requestAcquire(qint32 pulses, qint32 seconds, bool start, const WfgSetup& setup, const eLambda& done) const;
    void sendWfgPowerOn(const WfgSetup& setup, const AmpXfrmState& taps, bool errDetect, bool rms, bool phase,
                        bool lineLock, const eLambda& done) const;

private:
    double fdsPerSecond(const WfgSetup& setup) const;
    void internalError(const QString& message) const;

    PazzikCore& core;
    const Context context;
};
