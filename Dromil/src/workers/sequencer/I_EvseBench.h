#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/workers/I_TestBench.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "structs/ChargeParameter.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"

#include <QDateTime>
#include <QMap>

class EvseRunControl;

// What the charger tests need of the unit they run on beyond any bench:
// its records, the worker status copies, the acquisition and the requests
// to the charger controller, the GFCI board and the peripheral. The bench
// the sequence engine sees is written here once from these, so that the
// core's bench (DromilEvseBench) and the tests' scripted one implement only
// the charger's own part. Requests return at once; their callbacks come
// back on the core's thread later. A charger has no generator and no meter
// station: those parts of the bench are empty.
class I_EvseBench : public I_TestBench
{
public:
    // The charger tester's wait states by value and wire name.
    static QMap<qint32, QString> waitStateNames();

    // The running test's control, which the bench's step and engine are.
    virtual EvseRunControl& runControl() = 0;
    virtual const EvseRunControl& runControl() const = 0;

    virtual DromilStatus& status() = 0;
    virtual const DromilStatus& status() const = 0;
    virtual const DromilPreferences& preferences() const = 0;
    virtual const DromilConfig& configuration() const = 0;
    virtual const DromilFixedConfig& fixedConfiguration() const = 0;
    virtual const MetCalibration& calibration() const = 0;
    virtual const ChargerControllerStatus& ccm() const = 0;
    virtual const SerialComGfciStatus& gfci() const = 0;
    virtual const SerialComPerifStatus& perif() const = 0;
    // Monotonic milliseconds, for the steps' time-outs.
    virtual qint64 nowMs() const = 0;
    // A pending initialisation or metrology calibration error, as the
    // refusal to start a test names it; success when none.
    virtual ErrorCodeString pendingStartError() const = 0;

    // The operator prompt in the status's wait states.
    virtual void setWaitState(DromilStatus::EV_USER_INPUT_STATE state, const QString& message) = 0;
    virtual void clearWaitState() = 0;
    // "Cancel" / "Try again" after an error; boolReply() holds the answer.
    virtual void askTryAgain(const QString& message) = 0;
    virtual bool boolReply() const = 0;
    // Idle without cancelling anything (the sequence has ended its work).
    virtual void enterIdle() = 0;
    // New log files (and capture) for the run about to start.
    virtual void beginRunLogs() = 0;

    virtual void setAndStartAcquire(bool dc, bool start) = 0;
    virtual void stopAcquire() = 0;

    virtual void ccmStartTest(const ChargeParameter& param, const eLambda& retLambda) = 0;
    virtual void ccmStopTest(const eLambda& retLambda) = 0;
    virtual void ccmExitError() = 0;
    virtual void ccmUpdateChargeValues(double voltage, double current) = 0;
    virtual void ccmSetBattPercent(qint32 percent) = 0;
    virtual void perifInit(PortType::PORT_TYPE portType, const eLambda& retLambda) = 0;
    virtual void perifStop(const eLambda& retLambda) = 0;
    virtual void perifExitError() = 0;
    virtual void gfciExitError() = 0;
    virtual void gfciSetGfciTestingEnable(bool enable, const eLambda& retLambda) = 0;
    virtual void gfciSetDiodeBypassEnable(bool enable, const eLambda& retLambda) = 0;
    virtual void gfciSetCpState(EVSE_CP_STATE state, const eLambda& retLambda) = 0;
    virtual void gfciSetActuatorLock(GFCI_ACTUATOR actuator, bool lock, const eLambda& retLambda) = 0;
    virtual void gfciSetMode(GFCI_MODE mode, const eLambda& retLambda) = 0;
    virtual void mitmSetProxSwitchBtn(bool pressed, const eLambda& retLambda) = 0;

    // ---- I_TestBench, from the above
    qint32 subState() const final;
    void setSubState(qint32 state) final;
    void setPrompt(qint32 state, const QString& message) final;
    void failurePrompt(qint32 code, const QString& message, const QString& declineButton,
                       const QString& acceptButton) final;
    // The charger's tests raise and answer their own failures.
    ErrorCodeString takeFailure() final { return ErrorCodeString(); }
    void setFailure(const ErrorCodeString&) final {}
    double fdsPerSecond() const final { return 0; }
    qint64 siteVoltageTicks() const final { return 0; }
    qint64 siteCurrentTicks() const final { return 0; }
    void startAcquire(qint32, qint32, bool) final {}
    void wfgPowerOn(const WfgTarget&, bool, bool, bool, bool) final {}
    void wfgPowerOff(bool) final {}
    const WfgSetup& wfgTarget() const final { return noGenerator; }
    bool restoringAfterWfg() const final { return false; }
    void goIdle() final;
    MeterStation& station() final { return noStation; }
    Sequence& runningSequence() final { return status().sequence; }
    MeterStationSequenceResult& sequenceResults() final { return noStationResults; }
    TestSetup& activeSetup() final { return status().activeTestSetup; }
    GenTestResult& activeResult() final { return noStationResult; }
    bool isIdle() const final;
    bool inSequenceMode() const final;
    void setSequenceMode(bool on) final;
    void setResultsSaved(bool saved) final { status().resultsSaved = saved; }
    Position position() const final;
    SequenceSettings sequenceSettings() const final;
    SequencePlan::Device device() const final;
    // Whether a test may start (or be redone) now: no pending start error, a
    // cool and charged unit, idle unless redoing, a port the unit tests.
    ErrorCodeString readyToRun(bool redo) const final;
    ErrorCodeString checkSequence(const Sequence& sequence) const final;
    void prepareSetup(TestSetup&, const QString&) const final {}
    void testStarting(const TestSetup& setup) final;
    // The charger tester pauses between tests without a delay.
    void startDelay(qint32) final {}
    MeterStation storedStation(qint64) const final { return MeterStation(); }
    bool noResults() const final;
    // The core saves a charger's results on its own request (keys, a
    // temporary charger first); the engine's save stores nothing.
    ErrorCodeString storeResults() final
    {
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Charger results are saved by the unit's own request"));
    }
    SequenceEngine& sequenceEngine() final;

private:
    WfgSetup noGenerator;
    MeterStation noStation;
    MeterStationSequenceResult noStationResults;
    GenTestResult noStationResult;
};
