/*
 * Drives the ground-fault, diode and man-in-the-middle procedures through the bench's sequencer
 * and checks what each one stores and which requests it sends. Each test builds its own
 * ScriptedEvseBench, sets the inputs, starts a one-step sequence with gotoSequenceMode and ticks
 * the bench until the wanted sub-state, prompt or idle mode is reached. Inputs that decide the
 * outcome are changed only at that point, because the sub-state defines when the procedure starts
 * to judge them. The verdict is then read from result (0, 0), and the bench's request log shows
 * the clean-up and its order.
 */
#include "helpers/TestRegistry.h"
#include "sequencer/EvseSequences.h"
#include "sequencer/ScriptedEvseBench.h"
#include "workers/sequencer/DiodeTestProcedure.h"
#include "workers/sequencer/GfciTestProcedure.h"
#include "workers/sequencer/MitmTestProcedure.h"

#include <QTest>

using S = DromilStatus;
namespace Q = EvseSequences;

// The GFCI trip, pilot diode and man-in-the-middle tests on scripted
// workers: their verdicts and what they always undo.
class tst_SafetyTestProcedures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot once for every row that the slot of the same name with the _data
    // suffix adds, so the two names must stay paired.
    void gfciVerdict_data();
    void gfciVerdict();
    void gfciSkipWhileRunningDisablesAndStops();
    void gfciRefusesAMitmCable();
    void diodeVerdict_data();
    void diodeVerdict();
    void diodeSkipWhileWaitingForTheConnector();
    void diodeConnectorMissingPrompts();
    void mitmLimits_data();
    void mitmLimits();
    void mitmPassiveCableOnCcs1Ac();
};

namespace {
// Sets all three pilot readings together, so that a procedure never sees the level of one state
// with the frequency of another. 9, -9, 1000 is an oscillating pilot; 12, 12, 0 is a steady one.
void setPilot(ScriptedEvseBench& bench, double high, double low, double frequency)
{
    bench.gfciSt.gfciStatus.cpHighVoltage = float(high);
    bench.gfciSt.gfciStatus.cpLowVoltage = float(low);
    bench.gfciSt.gfciStatus.cpFrequency = float(frequency);
}

// Keeps one argument list per logged request, in log order, so a single comparison checks the
// number of requests, their order and their arguments.
QList<QVariantList> argsOf(const ScriptedEvseBench& bench, const QString& name)
{
    QList<QVariantList> args;
    for (const ScriptedEvseBench::Request& r : bench.requestsNamed(name))
        args << r.args;
    return args;
}
}

// The middle row pins the limit as inclusive: a trip at exactly the rated 0.020 A still passes,
// while 0.025 A fails.
void tst_SafetyTestProcedures::gfciVerdict_data()
{
    QTest::addColumn<double>("tripAmps");
    QTest::addColumn<bool>("passed");
    QTest::newRow("0.018 A on 0.02 A") << 0.018 << true;
    QTest::newRow("0.020 A on 0.02 A") << 0.020 << true;
    QTest::newRow("0.025 A on 0.02 A") << 0.025 << false;
}

void tst_SafetyTestProcedures::gfciVerdict()
{
    QFETCH(double, tripAmps);
    QFETCH(bool, passed);
    ScriptedEvseBench bench;
    bench.tripAmps = tripAmps;
    // The row names and verdicts assume a 0.02 A rating. With another default in the bench they
    // would mean nothing, so it is checked first.
    QCOMPARE(bench.st.chargerInfo.chargerGfciRating, 0.02);
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseGfci, 1)})).errorCode == ERR_NONE);
    QVERIFY(bench.runToIdle(1000));
    const EvseTestResult r = bench.st.evseSequenceResult.getResult(0, 0);
    QCOMPARE(r.passed, passed);
    // For this test the average current field carries the current at which the charger tripped.
    QCOMPARE(r.avgCurrent, tripAmps);
    QCOMPARE(r.avgVoltage, 240.0);
    // A failed verdict is not an error: the 0.025 A row ends with passed false and still no error
    // text, unlike a skipped test.
    QVERIFY(r.testError.isEmpty());
    // Exactly one enable followed by one disable, whatever the verdict. A missing disable or a
    // repeated enable fails here.
    QCOMPARE(argsOf(bench, QStringLiteral("gfciSetGfciTestingEnable")), (QList<QVariantList>{{true}, {false}}));
    QCOMPARE(bench.requestsNamed(QStringLiteral("ccmStopTest")).size(), 1);
    QVERIFY(bench.requestsNamed(QStringLiteral("perifInit")).isEmpty());
}

void tst_SafetyTestProcedures::gfciSkipWhileRunningDisablesAndStops()
{
    ScriptedEvseBench bench;
    // Keeps the fault pending far longer than this test lasts: its waits add up to at most 100 + 3
    // + 50 ticks, so the skip lands while the test is still running.
    bench.groundFaultTicks = 1000;
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseGfci, 1)})).errorCode == ERR_NONE);
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == GfciTestProcedure::GFCI_TEST_RUNNING; }, 100));
    bench.tick(3);
    // Clearing the log just before the skip leaves only the clean-up requests in it, so the whole
    // list can be compared below.
    bench.requests.clear();
    bench.sequencer.skipCurrentTest();
    QVERIFY(bench.tickUntil([&] { return bench.st.operatingMode == S::EV_MODE_IDLE; }, 50));
    // The order is part of the check: ground-fault testing goes off before the charge is stopped,
    // and the acquisition ends last.
    QCOMPARE(bench.requestNames(), (QStringList{"gfciSetGfciTestingEnable", "ccmStopTest", "stopAcquire"}));
    const EvseTestResult r = bench.st.evseSequenceResult.getResult(0, 0);
    QCOMPARE(r.testError, QStringLiteral("Skipped"));
    QVERIFY(!r.passed);
}

// The sequence itself is accepted with ERR_NONE. The refusal comes from the procedure on the first
// tick, as a prompt, and before any charge is started.
void tst_SafetyTestProcedures::gfciRefusesAMitmCable()
{
    ScriptedEvseBench bench;
    bench.perifSt.connectedDevice = SerialComPerifStatus::PERIF_MITM_CONNECTED;
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseGfci, 1)})).errorCode == ERR_NONE);
    bench.tick();
    QCOMPARE(bench.st.userInputStateMsg,
             QStringLiteral("A man-in-the-middle cable is connected. Please disconnect the cable and connect a load box unit."));
    QVERIFY(bench.requestsNamed(QStringLiteral("ccmStartTest")).isEmpty());
}

// Either a pilot in F or voltage on the output settles the verdict early, as a pass or a failure.
// A charger that stays in C with a dead output also passes, but only after the whole timeout,
// since voltage could still appear until then.
void tst_SafetyTestProcedures::diodeVerdict_data()
{
    QTest::addColumn<bool>("stateF");
    QTest::addColumn<double>("outputVolts");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("waitsFullTimeout");
    QTest::newRow("pilot F") << true << 0.0 << true << false;
    QTest::newRow("35 V on the output") << false << 35.0 << false << false;
    QTest::newRow("state C, output dead") << false << 2.0 << true << true;
}

void tst_SafetyTestProcedures::diodeVerdict()
{
    QFETCH(bool, stateF);
    QFETCH(double, outputVolts);
    QFETCH(bool, passed);
    QFETCH(bool, waitsFullTimeout);
    ScriptedEvseBench bench;
    // 1.5 V on the proximity line reads as a plugged connector; the tests further down use 4.5 V
    // for an unplugged one.
    bench.gfciSt.gfciStatus.ppVoltage = 1.5f;
    setPilot(bench, 9, -9, 1000); // B2 with the diode bypassed
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseDiode, 1)})).errorCode == ERR_NONE);
    // The rows differ only from this sub-state on, so the outcome is injected here and the wait is
    // timed from here.
    QVERIFY(bench.tickUntil(
        [&] { return bench.sequencer.run().subState == DiodeTestProcedure::DIODE_TEST_VERIFY_EVSE_AT_DIODE_FAULT; }, 100));
    bench.st.evseState = stateF ? EVSE_CP_STATE_F : EVSE_CP_STATE_C;
    bench.idleVolts = outputVolts;
    const qint64 verifyFrom = bench.clockMs;
    setPilot(bench, 12, 12, 0); // back in A once released
    // Relies on the sub-states being numbered in the order they run: any greater value means that
    // verification is over.
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState > DiodeTestProcedure::DIODE_TEST_VERIFY_EVSE_AT_DIODE_FAULT; },
                            1000));
    // Checks both directions. The first two rows must leave within timeoutMs, and the third must
    // stay longer than that.
    QCOMPARE(bench.clockMs - verifyFrom > DiodeTestProcedure::timeoutMs, waitsFullTimeout);
    QVERIFY(bench.runToIdle(1000));
    QCOMPARE(bench.st.evseSequenceResult.getResult(0, 0).passed, passed);
    QCOMPARE(argsOf(bench, QStringLiteral("gfciSetDiodeBypassEnable")), (QList<QVariantList>{{true}, {false}}));
    // B2 first, then C for the diode check, then back to A. The release to A is expected in the
    // failing row too.
    QCOMPARE(argsOf(bench, QStringLiteral("gfciSetCpState")),
             (QList<QVariantList>{{int(EVSE_CP_STATE_B2)}, {int(EVSE_CP_STATE_C)}, {int(EVSE_CP_STATE_A)}}));
}

void tst_SafetyTestProcedures::diodeSkipWhileWaitingForTheConnector()
{
    ScriptedEvseBench bench;
    bench.gfciSt.gfciStatus.ppVoltage = 4.5f; // not connected
    setPilot(bench, 12, 12, 0);
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseDiode, 1)})).errorCode == ERR_NONE);
    QVERIFY(bench.tickUntil(
        [&] { return bench.sequencer.run().subState == DiodeTestProcedure::DIODE_TEST_WAIT_FOR_PROX_CONNECTION; }, 100));
    // The requests made on the way to the connector wait are dropped, so what remains is the
    // answer to the skip.
    bench.requests.clear();
    bench.sequencer.skipCurrentTest();
    QVERIFY(bench.tickUntil([&] { return bench.st.operatingMode == S::EV_MODE_IDLE; }, 50));
    // Even with no connector seen, the bypass is switched off first and the pilot is then returned
    // to A. Nothing else is requested.
    QCOMPARE(bench.requestNames(), (QStringList{"gfciSetDiodeBypassEnable", "gfciSetCpState"}));
    QCOMPARE(argsOf(bench, QStringLiteral("gfciSetDiodeBypassEnable")), (QList<QVariantList>{{false}}));
    QCOMPARE(argsOf(bench, QStringLiteral("gfciSetCpState")), (QList<QVariantList>{{int(EVSE_CP_STATE_A)}}));
    QCOMPARE(bench.st.evseSequenceResult.getResult(0, 0).testError, QStringLiteral("Skipped"));
}

void tst_SafetyTestProcedures::diodeConnectorMissingPrompts()
{
    ScriptedEvseBench bench;
    bench.gfciSt.gfciStatus.ppVoltage = 4.5f;
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseDiode, 1)})).errorCode == ERR_NONE);
    // The limit of 400 ticks has to cover the procedure's own connector timeout, after which the
    // prompt appears.
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_BOOL_REPLY; }, 400));
    QCOMPARE(bench.st.userInputStateMsg, QStringLiteral("EVSE Charger is not connected, please connect the charger!"));
    // "Try again" gives the connector another 15 s.
    bench.answerBool(true);
    const qint64 retryFrom = bench.clockMs;
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_BOOL_REPLY; }, 400));
    // Shows that the retry starts a fresh timeout. Counting on from the first wait would bring the
    // prompt back sooner than timeoutMs.
    QVERIFY(bench.clockMs - retryFrom > DiodeTestProcedure::timeoutMs);
}

// An empty text means that the test must go on. The first two rows share port, channel and 60 V
// and differ only in calibration, so the second proves that an uncalibrated reading cancels
// nothing.
void tst_SafetyTestProcedures::mitmLimits_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<QString>("text");
    QTest::newRow("60 V AC on a DC port") << int(PortType::CCS1_DC) << 0 << 60.0 << true
                                         << "AC voltage/current is detected. Are you sure, you are testing a DC charger?";
    QTest::newRow("uncalibrated channel ignored") << int(PortType::CCS1_DC) << 0 << 60.0 << false << "";
    QTest::newRow("0.5 A DC on an AC port") << int(PortType::CCS1_AC) << 7 << 0.5 << true
                                           << "DC voltage/current is detected. Are you sure, you are testing an AC charger?";
}

void tst_SafetyTestProcedures::mitmLimits()
{
    QFETCH(int, port);
    QFETCH(int, channel);
    QFETCH(double, value);
    QFETCH(bool, calibrated);
    QFETCH(QString, text);
    ScriptedEvseBench bench;
    bench.usePort(PortType::PORT_TYPE(port));
    bench.perifSt.connectedDevice = SerialComPerifStatus::PERIF_UNAVAILABLE;
    bench.perifSt.perifState = SerialComPerifStatus::PERIF_SCANNING_STATE;
    // The service given to the sequence has to agree with the port, so it is derived from the
    // row's port.
    const QString service = PortType::isDcTest(PortType::PORT_TYPE(port)) ? QStringLiteral("DC") : QStringLiteral("AC");
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseManInTheMiddle, 1, 600)}, -1, service)).errorCode
            == ERR_NONE);
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_TEST_VEHICLE_REPLY; }, 10));
    // The procedure waits at the vehicle prompt until the wait state is cleared; only then can it
    // reach monitoring.
    bench.clearWaitState();
    QVERIFY(bench.tickUntil(
        [&] { return bench.sequencer.run().subState == MitmTestProcedure::MITM_TEST_MONITOR_THE_CHARGING; }, 200));
    // Changing the coefficient is what makes the channel count as calibrated. The uncalibrated row
    // keeps the bench's default.
    if (calibrated)
        bench.cal.chan[channel].engCoef[1] = 1.02;
    // Channel 7 is judged by its DC value, and the other channel used by the rows by its AC RMS
    // value.
    if (channel == 7)
        bench.st.avgChanResults[channel].dc = value;
    else
        bench.st.avgChanResults[channel].acRms = value;
    bench.tick(2);
    const bool cancelled = !text.isEmpty();
    // Compared in every row, so the uncalibrated row also proves that two ticks of monitoring
    // raise no skip.
    QCOMPARE(bench.sequencer.run().skipTestFlg, cancelled);
    if (cancelled) {
        QVERIFY(bench.tickUntil([&] { return bench.st.operatingMode == S::EV_MODE_IDLE; }, 200));
        QCOMPARE(bench.st.evseSequenceResult.getResult(0, 0).testError, text);
        // The GFCI board back in simulation mode, the connector unlocked.
        QCOMPARE(argsOf(bench, QStringLiteral("gfciSetMode")).last(), QVariantList{int(SIMULATION_MODE)});
        // Only the last request matters, as it decides the state left behind. Both ports in the
        // rows are CCS1, hence the same actuator.
        QCOMPARE(argsOf(bench, QStringLiteral("gfciSetActuatorLock")).last(), (QVariantList{int(GFCI_ACTUATOR_CCS1), false}));
    }
}

void tst_SafetyTestProcedures::mitmPassiveCableOnCcs1Ac()
{
    ScriptedEvseBench bench;
    bench.perifSt.connectedDevice = SerialComPerifStatus::PERIF_UNAVAILABLE;
    bench.perifSt.perifState = SerialComPerifStatus::PERIF_SCANNING_STATE;
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::setup(TestSetup::EvseManInTheMiddle, 1, 600)})).errorCode == ERR_NONE);
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_TEST_VEHICLE_REPLY; }, 10));
    // Set before the prompt is cleared; the stored result must carry this VIN at the end.
    bench.st.lastMitmCarInfo.vehicleVin = QStringLiteral("VIN-1");
    bench.clearWaitState();
    QVERIFY(bench.tickUntil(
        [&] { return bench.sequencer.run().subState == MitmTestProcedure::MITM_TEST_MONITOR_THE_CHARGING; }, 200));
    QCOMPARE(argsOf(bench, QStringLiteral("gfciSetMode")), (QList<QVariantList>{{int(CCS1_AC_MITM_MODE)}}));
    // The vehicle charges for a while (the charger and the vehicle do it: the
    // unit's controller stays idle), then stops.
    bench.ccmSt.chargeParam.portType = PortType::CCS1_AC;
    bench.ccmSt.ccmState = ChargerControllerStatus::CCS1_AC_EVSE_CHARGING;
    bench.tick(300);
    bench.ccmSt.ccmState = ChargerControllerStatus::IDLE;
    const qint64 stoppedAt = bench.clockMs;
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_TEST_RESULT_REPLY; }, 400));
    // The result prompt must not come until the charging has been stopped for at least 5 s of
    // bench time.
    QVERIFY(bench.clockMs - stoppedAt >= 5000);
    // A passive cable has no electronics to address, so neither its proximity switch nor a
    // peripheral start may be requested.
    QVERIFY(bench.requestsNamed(QStringLiteral("mitmSetProxSwitchBtn")).isEmpty());
    QVERIFY(bench.requestsNamed(QStringLiteral("perifInit")).isEmpty());
    // The answers are built to agree with the bench's own meter, and the third is the product of
    // the first two, so the test passes.
    bench.answerTestResult(0.3, bench.meterKwh(), 0.3 * bench.meterKwh());
    QVERIFY(bench.runToIdle(10));
    const EvseTestResult r = bench.st.evseSequenceResult.getResult(0, 0);
    QVERIFY(r.passed);
    QCOMPARE(r.vehicleVin, QStringLiteral("VIN-1"));
    // A lower bound, because the recorded time may include more than the 300 ticks of charging.
    QVERIFY(r.seconds >= 300 * ScriptedEvseBench::tickMs / 1000.0);
}

// The Q_OBJECT class is declared in a source file, so the generated moc code has to be included
// after it.
ORVANE_TEST_MAIN(tst_SafetyTestProcedures)
#include "tst_SafetyTestProcedures.moc"
