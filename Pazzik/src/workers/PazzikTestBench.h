#pragma once

#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/GenTestResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Linux/workers/SequenceEngine.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "workers/I_PazzikBench.h"
#include "workers/PazzikMeterProcedures.h"
#include "workers/SocketSequenceRecords.h"

#include <array>
#include <functional>
#include <utility>

// The meter test board as the sequence engine's bench: the core's status,
// settings and prompt (held by reference), its generator, metrology and
// drive mode through hooks. It holds the engine with the board's results (a
// socket each) and rules: the next test starts at once with a beep, every
// end is the cancel's way into the drive of the "CR" load (or idle with the
// refusal shown when drive mode refuses), the post-test notes asked for
// there, and the results saved; only a unit with sockets and not a
// generator unit skips or cancels. Runs on the core's thread.
class PazzikTestBench : public I_PazzikBench
{
public:
    struct Hooks
    {
        // The generator power-on and power-off processes, and whether one runs.
        std::function<void(const QString& name, const WfgSetup&, bool resetMetrology, bool corrections)> powerOn;
        std::function<void()> powerOff;
        std::function<bool()> powerBusy;
        std::function<void(qint32 pulses, qint32 seconds, bool start, const WfgSetup&, const eLambda&)> acquire;
        std::function<void()> stopAcquire;
        std::function<double(const WfgSetup&)> fdsPerSecond;
        // Drive mode's checks of a load, then the entry itself.
        std::function<ErrorCodeString(const QString& name, const WfgSetup&, const QString& service)> checkDrive;
        std::function<void(const QString& name, const WfgSetup&, const QString& service)> gotoDrive;
        std::function<void()> gotoIdle;
        std::function<void()> beep;
        // Stores the sockets' results; a failure is shown by the core.
        std::function<ErrorCodeString()> save;
        std::function<SequenceEntryRules::PendingErrors()> pendingErrors;
        std::function<QDateTime()> now;
    };

    PazzikTestBench(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                    const PazzikPreferences& prefs, const GeneratorSetupRules& rules,
                    const SequenceEntryRules& entryRules, OperatorPrompt& prompt, Hooks hooks);

    // The readings of the meter-readings test, accepted only while it waits for them.
    ErrorCodeString meterReadingsConfirmed(const std::array<double, 6>& readings);
    const PazzikMeterProcedures& meterProcedures() const { return procedures; }
    // A no-pulse prompt's CANCEL ends the sequence; the post-test notes go
    // into the results of the sockets that hold a meter, which are saved again.
    void promptAnswered(OperatorPrompt::Answer answer, const QString& message);

    // I_PazzikBench
    PazzikStatus& unitStatus() override { return status; }
    const PazzikConfig& configuration() const override { return config; }
    const GeneratorSetupRules& setupRules() const override { return rules; }
    void powerOn(const QString& setupName, const WfgSetup& setup, bool resetMetrology, bool corrections) override;
    void acquire(qint32 pulses, qint32 seconds, bool start, const WfgSetup& setup, const eLambda& done) override;
    void stopAcquire() override;
    double expectedFdsPerSecond(const WfgSetup& setup) const override;

    // I_TestBench
    qint32 subState() const override { return step; }
    void setSubState(qint32 state) override { step = state; }
    OperatorPrompt& operatorPrompt() override { return prompt; }
    void setPrompt(qint32 state, const QString& message) override;
    void failurePrompt(qint32 code, const QString& message, const QString& declineButton,
                       const QString& acceptButton) override;
    ErrorCodeString takeFailure() override { return std::exchange(failure, ErrorCodeString()); }
    void setFailure(const ErrorCodeString& raised) override { failure = raised; }
    double fdsPerSecond() const override;
    // The board drives its sockets: there is no site to see.
    qint64 siteVoltageTicks() const override { return 0; }
    qint64 siteCurrentTicks() const override { return 0; }
    void startAcquire(qint32 pulses, qint32 seconds, bool start) override;
    void wfgPowerOn(const WfgTarget& target, bool resetMetrology, bool errorDetect, bool applyCorrections,
                    bool enableLineLock) override;
    void wfgPowerOff(bool waitForWfg) override;
    const WfgSetup& wfgTarget() const override { return status.activeWfgSetup; }
    bool restoringAfterWfg() const override { return hooks.powerBusy(); }
    void goIdle() override { hooks.gotoIdle(); }
    void beep() override { hooks.beep(); }
    QDateTime now() const override { return hooks.now(); }
    // The board tests meters in sockets, not a station: these stay empty,
    // its results are the sockets' (SocketSequenceRecords).
    MeterStation& station() override { return noStation; }
    MeterStationSequenceResult& sequenceResults() override { return noStationResults; }
    GenTestResult& activeResult() override { return noStationResult; }
    MeterStation storedStation(qint64) const override { return MeterStation(); }
    Position position() const override { return Position(); }
    Sequence& runningSequence() override { return status.sequence; }
    TestSetup& activeSetup() override { return status.activeTestSetup; }
    bool isIdle() const override { return status.operatingMode == PazzikStatus::PZ_MODE_IDLE; }
    bool inSequenceMode() const override { return status.operatingMode == PazzikStatus::PZ_MODE_SEQUENCE; }
    void setSequenceMode(bool on) override;
    void setResultsSaved(bool saved) override { status.resultsSaved = saved; }
    SequenceSettings sequenceSettings() const override;
    SequencePlan::Device device() const override;
    ErrorCodeString readyToRun(bool redo) const override;
    ErrorCodeString checkSequence(const Sequence& sequence) const override;
    void prepareSetup(TestSetup& setup, const QString& service) const override;
    void testStarting(const TestSetup&) override { procedures.restart(); }
    // The board does not wait between tests.
    void startDelay(qint32) override {}
    bool noResults() const override;
    ErrorCodeString storeResults() override { return hooks.save(); }
    SequenceEngine& sequenceEngine() override { return engine; }

private:
    SequenceEngine::Rules boardRules();
    // Where a skip or a cancel is refused: a generator unit, a unit without sockets, no sequence.
    ErrorCodeString refusal(const char* generatorUnitText, const char* socketlessText) const;
    ErrorCodeString leaveInDrive();

    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const PazzikPreferences& prefs;
    const GeneratorSetupRules& rules;
    const SequenceEntryRules& entryRules;
    OperatorPrompt& prompt;
    Hooks hooks;
    qint32 step = 0;
    ErrorCodeString failure;
    MeterStation noStation;
    MeterStationSequenceResult noStationResults;
    GenTestResult noStationResult;
    SocketSequenceRecords records;
    PazzikMeterProcedures procedures;
    SequenceEngine engine;
};
