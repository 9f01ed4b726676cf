#include "helpers/TestRegistry.h"
#include "Linux/workers/SequenceEngine.h"
#include "sequencer/EvseSequences.h"
#include "sequencer/ScriptedEvseBench.h"
#include "workers/sequencer/DiodeTestProcedure.h"
#include "workers/sequencer/GfciTestProcedure.h"
#include "workers/sequencer/LoadTestProcedure.h"
#include "workers/sequencer/MitmTestProcedure.h"

#include <QTest>

using S = DromilStatus;
namespace Q = EvseSequences;

// Every charger test meets the device faults of its workers at its start,
// in its middle and just before its end: the run ends in an error with its
// reason (or a prompt to try again), never with a verdict, and the unit
// takes the next test without a restart. Frames lost on the way from the
// converters let the run go on, filed invalid with that reason.
class tst_DeviceFaultOutcomes : public QObject
{
    Q_OBJECT

private slots:
    void faultNeverGivesAVerdict_data();
    void faultNeverGivesAVerdict();
    void stalledGroundFaultRampIsAnError();
};

namespace faultTable {
enum Procedure { Load, Gfci, Diode, Mitm };
enum Fault { LostAck, GfciRescan, LoadBoxRescan, BusError, MetrologyStopped, SamplesGap };
enum Moment { Start, Middle, End };

const char* const procedureNames[] = {"load", "GFCI", "diode", "MITM"};
const char* const faultNames[] = {"lost acknowledgement", "GFCI board re-scan", "load box re-scan", "bus error",
                                  "metrology stopped", "samples gap"};
const char* const momentNames[] = {"start", "middle", "end"};

constexpr double loadSeconds = 10;
constexpr int groundFaultTicks = 150;

void pilotReads(ScriptedEvseBench& bench, double high, double low, double frequency)
{
    bench.gfciSt.gfciStatus.cpHighVoltage = float(high);
    bench.gfciSt.gfciStatus.cpLowVoltage = float(low);
    bench.gfciSt.gfciStatus.cpFrequency = float(frequency);
}

// A bench on which the procedure, left alone, comes to a verdict.
void prepare(ScriptedEvseBench& bench, Procedure procedure)
{
    bench.groundFaultTicks = groundFaultTicks;
    switch (procedure) {
    case Diode:
        // The charger holds state C with its output dead: a pass after 15 s.
        bench.gfciSt.gfciStatus.ppVoltage = 1.5f;
        pilotReads(bench, 9, -9, 1000);
        bench.st.evseState = EVSE_CP_STATE_C;
        break;
    case Mitm:
        bench.perifSt.connectedDevice = SerialComPerifStatus::PERIF_UNAVAILABLE;
        bench.perifSt.perifState = SerialComPerifStatus::PERIF_SCANNING_STATE;
        break;
    default:
        break;
    }
}

TestSetup setupOf(Procedure procedure)
{
    switch (procedure) {
    case Load:
        return Q::load(1, loadSeconds);
    case Gfci:
        return Q::setup(TestSetup::EvseGfci, 1);
    case Diode:
        return Q::setup(TestSetup::EvseDiode, 1);
    case Mitm:
        return Q::setup(TestSetup::EvseManInTheMiddle, 1, 600);
    }
    return {};
}

// The passive MITM cable: the vehicle draws, then stops; the test ends 5 s
// after the current went away.
void driveVehicle(ScriptedEvseBench& bench, qint64& monitorTicks)
{
    if (bench.sequencer.run().subState != MitmTestProcedure::MITM_TEST_MONITOR_THE_CHARGING)
        return;
    ++monitorTicks;
    bench.ccmSt.chargeParam.portType = PortType::CCS1_AC;
    bench.ccmSt.ccmState =
        monitorTicks < 150 ? ChargerControllerStatus::CCS1_AC_EVSE_CHARGING : ChargerControllerStatus::IDLE;
}

bool atMoment(ScriptedEvseBench& bench, Procedure procedure, Moment moment, qint64 monitorTicks)
{
    const EvseRunState& run = bench.sequencer.run();
    const qint32 step = run.subState;
    const qint64 inStep = bench.sequencer.stepElapsedMs();
    switch (procedure) {
    case Load: {
        const double seconds = bench.st.activeTestResult.seconds;
        if (moment == Start)
            return step == LoadTestProcedure::LOAD_TEST_TELL_CCM_TO_START_CHARGING;
        return step == LoadTestProcedure::LOAD_TEST_MONITOR_THE_CHARGING
               && seconds >= (moment == Middle ? loadSeconds / 2 : loadSeconds - 0.5);
    }
    case Gfci:
        if (step != GfciTestProcedure::GFCI_TEST_RUNNING)
            return false;
        return moment == Start ? true : bench.groundFaultTicksLeft == (moment == Middle ? groundFaultTicks / 2 : 2);
    case Diode:
        if (moment == Start)
            return step == DiodeTestProcedure::DIODE_TEST_GOTO_STATE_B;
        return step == DiodeTestProcedure::DIODE_TEST_VERIFY_EVSE_AT_DIODE_FAULT
               && inStep >= (moment == Middle ? DiodeTestProcedure::timeoutMs / 2 : DiodeTestProcedure::timeoutMs - 500);
    case Mitm:
        if (step != MitmTestProcedure::MITM_TEST_MONITOR_THE_CHARGING)
            return false;
        if (moment == Start)
            return true;
        if (moment == Middle)
            return monitorTicks == 75;
        return monitorTicks > 150 && inStep >= MitmTestProcedure::lowCurrentEndMs - 500;
    }
    return false;
}

// The worker side of each fault as the sequencer sees it.
void inject(ScriptedEvseBench& bench, Procedure procedure, Fault fault)
{
    const bool rampRunning = procedure == Gfci && bench.groundFaultTicksLeft > 0;
    switch (fault) {
    case LostAck:
        if (rampRunning) {
            // The board missed a poll on the ramp: its test ends unmeasured.
            bench.groundFaultTicksLeft = -1;
            bench.gfciSt.gfciState = SerialComGfciStatus::GFCI_MONITORING_STATE;
            bench.gfciSt.groundFaultEnd = SerialComGfciStatus::GF_END_INTERRUPTED;
            bench.gfciSt.groundFaultEndReason =
                QStringLiteral("GFCI board did not acknowledge during the ground-fault test. Please test again.");
        } else {
            bench.sequencer.testingError(QStringLiteral("GFCI"),
                                         ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, QStringLiteral("Wait for STX timeout")));
        }
        break;
    case GfciRescan:
        // Lost and found again between two ticks: all it held is gone.
        bench.groundFaultTicksLeft = -1;
        if (bench.gfciSt.groundFaultEnd == SerialComGfciStatus::GF_END_RUNNING) {
            bench.gfciSt.groundFaultEnd = SerialComGfciStatus::GF_END_INTERRUPTED;
            bench.gfciSt.groundFaultEndReason = QStringLiteral("GFCI board was disconnected during the ground-fault test.");
        }
        ++bench.gfciSt.boardFinds;
        bench.gfciSt.gfciState = SerialComGfciStatus::GFCI_MONITORING_STATE;
        bench.gfciSt.gfciStatus = GfciStatus();
        bench.gfciSt.lastMeasuredGfciCurrent = 0;
        break;
    case LoadBoxRescan:
        ++bench.perifSt.boardFinds;
        bench.perifSt.perifState = SerialComPerifStatus::PERIF_MONITORING;
        break;
    case BusError:
        bench.sequencer.testingError(QStringLiteral("CCM"),
                                     ErrorCodeString(ERR_CAN_FRAME_SEND_FAILED, QStringLiteral("CAN frame send failed")));
        break;
    case MetrologyStopped:
        bench.sequencer.metrologyStopped(ErrorCodeString(
            ERR_MET_ISSUE, QStringLiteral("Metrology stopped delivering results. Canceling sequence test.")));
        break;
    case SamplesGap:
        // The engine's count error, as the core hands it on.
        bench.sequencer.samplesLost();
        break;
    }
}

// To idle: prompts answered "Cancel", pauses continued, popups answered.
bool windDownToIdle(ScriptedEvseBench& bench, QStringList& prompts, qint64& monitorTicks)
{
    return bench.tickUntil(
        [&] {
            switch (bench.st.userInputState) {
            case S::EV_WAIT_FOR_BOOL_REPLY:
                prompts << bench.st.userInputStateMsg;
                bench.answerBool(false);
                break;
            case S::EV_WAIT_PAUSED:
                bench.pressContinue();
                break;
            case S::EV_WAIT_FOR_TEST_RESULT_REPLY:
                bench.answerTestResult(0.30, bench.meterKwh(), 0.30 * bench.meterKwh());
                break;
            case S::EV_WAIT_FOR_TEST_VEHICLE_REPLY:
            case S::EV_WAIT_ERROR_MSG:
                bench.clearWaitState();
                break;
            default:
                break;
            }
            driveVehicle(bench, monitorTicks);
            return bench.st.operatingMode == S::EV_MODE_IDLE;
        },
        5000);
}

// Runs the sequence to its end on a sound bench.
bool runOnce(ScriptedEvseBench& bench, Procedure procedure)
{
    if (bench.sequencer.gotoSequenceMode(Q::of({setupOf(procedure)})).errorCode != ERR_NONE)
        return false;
    QStringList prompts;
    qint64 monitorTicks = 0;
    return windDownToIdle(bench, prompts, monitorTicks) && prompts.isEmpty();
}
}
using namespace faultTable;

void tst_DeviceFaultOutcomes::faultNeverGivesAVerdict_data()
{
    QTest::addColumn<int>("procedure");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("moment");
    const QVector<QVector<Fault>> faultsOf{
        {LostAck, GfciRescan, LoadBoxRescan, BusError, MetrologyStopped, SamplesGap}, // load
        {LostAck, GfciRescan, LoadBoxRescan, BusError, MetrologyStopped, SamplesGap}, // GFCI
        {LostAck, GfciRescan, BusError, MetrologyStopped, SamplesGap},                // diode: no load box
        {LostAck, GfciRescan, BusError, MetrologyStopped, SamplesGap},                // MITM through a passive cable
    };
    for (int procedure = Load; procedure <= Mitm; ++procedure) {
        for (Fault fault : faultsOf[procedure]) {
            for (int moment = Start; moment <= End; ++moment) {
                QTest::addRow("%s, %s at the %s", procedureNames[procedure], faultNames[fault], momentNames[moment])
                    << procedure << int(fault) << moment;
            }
        }
    }
}

void tst_DeviceFaultOutcomes::faultNeverGivesAVerdict()
{
    QFETCH(int, procedure);
    QFETCH(int, fault);
    QFETCH(int, moment);
    const Procedure p = Procedure(procedure);
    ScriptedEvseBench bench;
    prepare(bench, p);
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({setupOf(p)})).errorCode == ERR_NONE);

    qint64 monitorTicks = 0;
    QStringList prompts;
    QVERIFY(bench.tickUntil(
        [&] {
            if (bench.st.userInputState == S::EV_WAIT_FOR_TEST_VEHICLE_REPLY)
                bench.clearWaitState();
            driveVehicle(bench, monitorTicks);
            return atMoment(bench, p, Moment(moment), monitorTicks);
        },
        2000));
    QVERIFY2(bench.st.operatingMode == S::EV_MODE_SEQUENCE, "the test ended before the fault");
    inject(bench, p, Fault(fault));
    // Shown at once, as the running test's own state.
    const EvseTestResult running = bench.st.activeTestResult;
    QVERIFY(windDownToIdle(bench, prompts, monitorTicks));

    // An error with its reason on every result, or the offer to try again;
    // no pass or fail.
    const QVector<EvseTestResult> results = bench.st.evseSequenceResult.results;
    QVERIFY(!results.isEmpty() || !prompts.isEmpty());
    for (const EvseTestResult& r : results) {
        QVERIFY2(!r.testError.isEmpty(), "a verdict without an error");
        QVERIFY(!r.passed);
        if (prompts.isEmpty())
            QVERIFY2(r.testError != QLatin1String("Skipped"), qPrintable(r.testError));
    }
    if (fault == SamplesGap) {
        QCOMPARE(running.testError, SequenceEngine::samplesLostReason());
        QVERIFY(!running.passed);
        // The test ran on to its end, asking nothing more.
        QCOMPARE(prompts, QStringList());
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().testError, SequenceEngine::samplesLostReason());
    }

    // The fault cleared, the same unit runs the test again to a verdict.
    ScriptedEvseBench fresh;
    prepare(fresh, p);
    bench.gfciSt.gfciState = SerialComGfciStatus::GFCI_MONITORING_STATE;
    bench.gfciSt.gfciStatus = fresh.gfciSt.gfciStatus;
    bench.perifSt.perifState = fresh.perifSt.perifState;
    bench.ccmSt.ccmState = ChargerControllerStatus::IDLE;
    bench.st.evseSequenceResult = EvseSequenceResult();
    bench.clearWaitState();
    QVERIFY(runOnce(bench, p));
    QCOMPARE(bench.st.evseSequenceResult.results.size(), 1);
    QVERIFY2(bench.st.evseSequenceResult.results.first().testError.isEmpty(),
             qPrintable(bench.st.evseSequenceResult.results.first().testError));
}

void tst_DeviceFaultOutcomes::stalledGroundFaultRampIsAnError()
{
    ScriptedEvseBench bench;
    bench.groundFaultTicks = 1000000; // the board's ramp never ends
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({setupOf(Gfci)})).errorCode == ERR_NONE);
    QVERIFY(bench.runToIdle(int(GfciTestProcedure::rampTimeoutMs / ScriptedEvseBench::tickMs) + 200));
    const EvseTestResult r = bench.st.evseSequenceResult.getResult(0, 0);
    QCOMPARE(r.testError, QStringLiteral("The GFCI board's ground-fault test did not end. Please test again."));
    QVERIFY(!r.passed);
}

ORVANE_TEST_MAIN(tst_DeviceFaultOutcomes)
#include "tst_DeviceFaultOutcomes.moc"
