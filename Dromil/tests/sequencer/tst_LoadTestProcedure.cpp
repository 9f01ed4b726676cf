/*
 * Follows single load tests step by step on the same scripted bench, checking what is measured,
 * what is asked of the workers and what is stored. Most tests set the line's volts and amps or a
 * worker's state, start one setup, and tick until LoadTestProcedure reaches a given step or
 * prompt. The step is read from the run's subState, and within the current ramp from subState2.
 * The charge parameters and the battery percentage are computed by static functions, so those two
 * tests call them directly without a bench.
 */
#include "helpers/TestRegistry.h"
#include "sequencer/EvseSequences.h"
#include "sequencer/ScriptedEvseBench.h"
#include "workers/sequencer/LoadTestProcedure.h"

#include <QTest>

#include <algorithm>

using S = DromilStatus;
using L = LoadTestProcedure;
namespace Q = EvseSequences;

// The load test on scripted workers: when the count starts, what the
// charger's reading is graded with, what always undoes what was started,
// and the Dornel5 current ramp.
class tst_LoadTestProcedure : public QObject
{
    Q_OBJECT

private slots:
    void countStartsAtEightyPercentOfTheActualCurrent();
    void energyTargetIncludesThePreTestEnergy();
    void popupAnswerIsGraded();
    void storedPowerFactorIsTheTestsMean_data();
    void storedPowerFactorIsTheTestsMean();
    void teslaAcReadsTheChargerOverCan();
    void liveLinePromptsThenTryAgainStarts();
    void startChecks_data();
    void startChecks();
    void skipWhileChargingStopsAndReleases();
    void failedStartRequestPromptsAndTryAgainResends();
    void chargeParameter_data();
    void chargeParameter();
    void battPercent_data();
    void battPercent();
    void dornel5RampAt150A_data();
    void dornel5RampAt150A();
};

namespace {
// Queues a single setup and tells only whether it was accepted; one setup with one iteration makes
// one run without pauses.
bool startLoad(ScriptedEvseBench& bench, const TestSetup& setup)
{
    return bench.sequencer.gotoSequenceMode(Q::of({setup})).errorCode == ERR_NONE;
}

// False means the tick budget ran out before the step was seen, so callers wrap it in QVERIFY.
bool reached(ScriptedEvseBench& bench, qint32 step)
{
    return bench.tickUntil([&] { return bench.sequencer.run().subState == step; });
}
}

void tst_LoadTestProcedure::countStartsAtEightyPercentOfTheActualCurrent()
{
    ScriptedEvseBench bench;
    bench.lineAmps = 20; // below 80 % of 32 A and more than 2 A short
    QVERIFY(startLoad(bench, Q::load(1, 20)));
    QVERIFY(reached(bench, L::LOAD_TEST_MONITOR_THE_CHARGING));
    // Energy flows during these ticks but belongs to the time before the test, so both the seconds
    // and the test energy must stay at zero.
    bench.tick(30);
    QCOMPARE(bench.st.activeTestResult.seconds, 0.0);
    QCOMPARE(bench.st.activeTestResult.measuredTestEnergy, 0.0);
    const double before = bench.st.activeTestResult.measuredEnergy;
    QVERIFY(before > 0);
    // 0.8 x 32 A = 25.6 A, so the limit itself is enough to start the count.
    bench.lineAmps = 25.6; // exactly 80 %
    bench.tick();
    const double countStart = bench.lineSeconds;
    // The energy gathered so far is frozen here as the pre-test energy, and must not change for
    // the rest of the run.
    const double preTest = bench.st.activeTestResult.measuredPreTestEnergy;
    QVERIFY(preTest >= before);
    QVERIFY(reached(bench, L::LOAD_TEST_TELL_CCM_TO_STOP_CHARGING));
    const EvseTestResult& r = bench.st.activeTestResult;
    // The target is checked once per tick, so the count may pass 20 s by less than one tick.
    QVERIFY(r.seconds >= 20 && r.seconds < 20 + ScriptedEvseBench::tickMs / 1000.0);
    // The bench's own time confirms the count: nothing from before the start was included.
    QVERIFY(bench.lineSeconds - countStart >= 20);
    QCOMPARE(r.measuredPreTestEnergy, preTest);
    QCOMPARE(r.measuredTestEnergy, r.measuredEnergy - preTest);
    QVERIFY(bench.sequencer.run().testIsValid);
}

void tst_LoadTestProcedure::energyTargetIncludesThePreTestEnergy()
{
    ScriptedEvseBench bench;
    bench.lineAmps = 10;
    // A time target of 0 leaves only the energy target of 5 Wh to end the test.
    QVERIFY(startLoad(bench, Q::load(1, 0, 5)));
    QVERIFY(reached(bench, L::LOAD_TEST_TELL_CCM_TO_STOP_CHARGING));
    const EvseTestResult& r = bench.st.activeTestResult;
    // The count never started (10 A of 32 A), yet the energy reached 5 Wh.
    QCOMPARE(r.seconds, 0.0);
    QVERIFY(r.measuredEnergy >= 5);
    // The overshoot is limited to one tick: 240 V x 10 A x 0.066 s / 3600 is 0.044 Wh, and 0.001
    // is added for rounding.
    QVERIFY(r.measuredEnergy < 5 + 240 * 10 * 0.066 / 3600 + 0.001);
}

void tst_LoadTestProcedure::popupAnswerIsGraded()
{
    ScriptedEvseBench bench;
    QVERIFY(startLoad(bench, Q::load(1, 2)));
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_TEST_RESULT_REPLY; }));
    QCOMPARE(bench.st.activeTestResult.pricePerKWh, 1.0); // the last unit price so far
    // The arguments are the unit price, the energy in kWh and the amount; 0.30 x 0.5 = 0.15.
    bench.answerTestResult(0.30, 0.5, 0.15);
    bench.tick();
    const EvseTestResult& r = bench.st.activeTestResult;
    // The popup takes kWh but the result is kept in Wh, so 0.5 becomes 500.
    QCOMPARE(r.evseEnergyReading, 500.0);
    QCOMPARE(r.pricePerKWh, 0.30);
    QCOMPARE(r.evseSalesAmount, 0.15);
    // The price typed in is remembered and takes over from the 1.0 offered before.
    QCOMPARE(bench.st.lastUnitPriceUsed, 0.30);
    // 240 V x 32 A over the 2 s target gives 15360 Ws, or about 4.3 Wh.
    QVERIFY(!r.passed); // 500 Wh shown against about 4.3 Wh measured
}

void tst_LoadTestProcedure::storedPowerFactorIsTheTestsMean_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<double>("linePf");
    QTest::addColumn<double>("storedPf");
    QTest::newRow("AC at 0.800") << int(PortType::CCS1_AC) << 0.8 << 0.8;
    // The line reports 0.8 here as well, which shows that a DC test stores 0 whatever the line
    // says.
    QTest::newRow("DC has none") << int(PortType::CCS1_DC) << 0.8 << 0.0;
}

// What the result page showed live while charging is what is stored, not
// the reading of the line after charging stopped.
void tst_LoadTestProcedure::storedPowerFactorIsTheTestsMean()
{
    QFETCH(int, port);
    QFETCH(double, linePf);
    QFETCH(double, storedPf);
    ScriptedEvseBench bench;
    bench.usePort(PortType::PORT_TYPE(port));
    bench.linePowerFactor = linePf;
    // The sequence's service has to match the kind of port, so it is derived from the port under
    // test.
    const QString service = PortType::isDcTest(PortType::PORT_TYPE(port)) ? QStringLiteral("DC") : QStringLiteral("AC");
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::load(1, 2)}, -1, service)).errorCode == ERR_NONE);
    QVERIFY(bench.runToIdle(2000));
    const EvseTestResult r = bench.st.evseSequenceResult.getResult(0, 0);
    QVERIFY(r.testError.isEmpty());
    QCOMPARE(r.powerFactor, storedPf);
}

void tst_LoadTestProcedure::teslaAcReadsTheChargerOverCan()
{
    ScriptedEvseBench bench;
    bench.usePort(PortType::TESLA_AC);
    bench.ccmSt.pricePerKWh = 0.25;
    bench.ccmSt.evseSalesAmount = 0.01;
    QVERIFY(startLoad(bench, Q::load(1, 2)));
    QVERIFY(bench.tickUntil([&] {
        // Copies the energy on the line into the controller's status on each tick, so the
        // charger's reading agrees with the measured one and the test can pass.
        bench.ccmSt.evseEnergyReading = bench.lineEnergyWh;
        // Any prompt ends the wait as well. The mode check after it then fails if the test asked
        // the user for a reading instead of taking it from the controller.
        return bench.st.operatingMode == S::EV_MODE_IDLE || bench.st.userInputState != S::EV_WAIT_NONE;
    }));
    QCOMPARE(bench.st.operatingMode, S::EV_MODE_IDLE);
    const EvseTestResult r = bench.st.evseSequenceResult.getResult(0, 0);
    QCOMPARE(r.pricePerKWh, 0.25);
    QCOMPARE(r.evseSalesAmount, 0.01);
    QVERIFY(r.evseEnergyReading > 0);
    QVERIFY(r.passed);
}

void tst_LoadTestProcedure::liveLinePromptsThenTryAgainStarts()
{
    ScriptedEvseBench bench;
    bench.idleVolts = 230;
    QVERIFY(startLoad(bench, Q::load(1, 2)));
    bench.tick();
    QCOMPARE(bench.st.userInputState, S::EV_WAIT_FOR_BOOL_REPLY);
    QCOMPARE(bench.st.userInputStateMsg,
             QStringLiteral("Voltage and/or current is found in the line! Please check the connections."));
    bench.answerBool(true);
    // Trying again repeats the line check, and with the voltage still there the same prompt comes
    // back.
    bench.tick(3);
    QCOMPARE(bench.st.userInputState, S::EV_WAIT_FOR_BOOL_REPLY); // still live
    QVERIFY(bench.requestsNamed(QStringLiteral("perifInit")).isEmpty());
    bench.idleVolts = 0;
    bench.answerBool(true);
    // Once the line is dead the same answer lets the test go on, within ten ticks.
    QVERIFY(bench.tickUntil([&] { return !bench.requestsNamed(QStringLiteral("perifInit")).isEmpty(); }, 10));
    QVERIFY(bench.runToIdle());
    QVERIFY(bench.st.evseSequenceResult.getResult(0, 0).testError.isEmpty());
}

void tst_LoadTestProcedure::startChecks_data()
{
    using P = SerialComPerifStatus;
    using G = SerialComGfciStatus;
    QTest::addColumn<int>("ccmState");
    QTest::addColumn<int>("gfciState");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("perifState");
    QTest::addColumn<bool>("cancelsSequence");
    QTest::addColumn<QString>("text");
    // The rows start from a controller state of 0, a monitoring GFCI board and a connected,
    // monitoring load box, and change what their name says. Faults of the controller or the GFCI
    // board cancel the sequence, while load box faults prompt, so the user can reconnect and try
    // again.
    QTest::newRow("controller busy") << 10 << int(G::GFCI_MONITORING_STATE) << int(P::PERIF_DORNEL7_CONNECTED)
                                     << int(P::PERIF_MONITORING) << true
                                     << "Charger controller is in the wrong state. Please restart the unit.";
    QTest::newRow("no GFCI board") << 0 << int(G::GFCI_SCANNING_STATE) << int(P::PERIF_DORNEL7_CONNECTED)
                                   << int(P::PERIF_MONITORING) << true << "Failed to detect GFCI board. Cannot start a test.";
    QTest::newRow("GFCI board busy") << 0 << int(G::GFCI_GROUND_FAULT_TESTING) << int(P::PERIF_DORNEL7_CONNECTED)
                                     << int(P::PERIF_MONITORING) << true
                                     << "GFCI board controller is in the wrong state. Please restart the unit.";
    QTest::newRow("no load box") << 0 << int(G::GFCI_MONITORING_STATE) << int(P::PERIF_UNAVAILABLE)
                                 << int(P::PERIF_SCANNING_STATE) << false
                                 << "Failed to detect load box. Please connect a load box unit.";
    QTest::newRow("MITM cable") << 0 << int(G::GFCI_MONITORING_STATE) << int(P::PERIF_MITM_CONNECTED)
                                << int(P::PERIF_MONITORING) << false
                                << "A man-in-the-middle cable is connected. Please disconnect the cable and connect a load box unit.";
    QTest::newRow("load box busy") << 0 << int(G::GFCI_MONITORING_STATE) << int(P::PERIF_DORNEL7_CONNECTED)
                                   << int(P::PERIF_TURN_ON_POWER) << false
                                   << "Load box peripheral controller is in the wrong state. Please disconnect and reconnect the load box unit.";
}

void tst_LoadTestProcedure::startChecks()
{
    QFETCH(int, ccmState);
    QFETCH(int, gfciState);
    QFETCH(int, device);
    QFETCH(int, perifState);
    QFETCH(bool, cancelsSequence);
    QFETCH(QString, text);
    ScriptedEvseBench bench;
    // The table carries the enums as plain ints, and they are cast back here.
    bench.ccmSt.ccmState = ChargerControllerStatus::CCM_STATE(ccmState);
    bench.ccmSt.chargeParam.portType = PortType::CCS1_AC;
    bench.gfciSt.gfciState = SerialComGfciStatus::SCM_GFCI_STATE(gfciState);
    bench.perifSt.connectedDevice = SerialComPerifStatus::SCM_PERIF_DEVICE(device);
    bench.perifSt.perifState = SerialComPerifStatus::SCM_PERIF_STATE(perifState);
    // Two iterations, so that a cancelled sequence also has a run that never started.
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::load(2)})).errorCode == ERR_NONE);
    bench.tick();
    if (cancelsSequence) {
        bench.tick(3);
        QCOMPARE(bench.st.operatingMode, S::EV_MODE_IDLE);
        QCOMPARE(bench.st.evseSequenceResult.results.size(), 2);
        // Iteration 1 never began, yet it is filed with the same reason.
        QCOMPARE(bench.st.evseSequenceResult.getResult(0, 1).testError, text);
    } else {
        QCOMPARE(bench.st.userInputState, S::EV_WAIT_FOR_BOOL_REPLY);
        QCOMPARE(bench.st.userInputStateMsg, text);
    }
    // Whichever check fails, it does so before anything is asked of the load box.
    QVERIFY(bench.requestsNamed(QStringLiteral("perifInit")).isEmpty());
}

void tst_LoadTestProcedure::skipWhileChargingStopsAndReleases()
{
    ScriptedEvseBench bench;
    QVERIFY(startLoad(bench, Q::load(1, 600)));
    QVERIFY(reached(bench, L::LOAD_TEST_MONITOR_THE_CHARGING));
    bench.tick(5);
    // Forgets the requests made while starting, so the list checked below holds only the
    // wind-down.
    bench.requests.clear();
    QCOMPARE(bench.sequencer.skipCurrentTest().errorCode, ERR_NONE);
    QVERIFY(bench.tickUntil([&] { return bench.st.operatingMode == S::EV_MODE_IDLE; }, 50));
    // The order matters as much as the names: charging is stopped first and the load box released
    // last, so the load is not taken away while the charger still delivers.
    QCOMPARE(bench.requestNames(), (QStringList{"ccmStopTest", "stopAcquire", "perifStop"}));
    QCOMPARE(bench.st.evseSequenceResult.getResult(0, 0).testError, QStringLiteral("Skipped"));
    // Energy had been measured during the five ticks, but a skipped test is filed without it.
    QCOMPARE(bench.st.evseSequenceResult.getResult(0, 0).measuredEnergy, 0.0);
}

void tst_LoadTestProcedure::failedStartRequestPromptsAndTryAgainResends()
{
    ScriptedEvseBench bench;
    // The failure stays in place for each such request until failures is cleared.
    bench.failures.insert(QStringLiteral("ccmStartTest"), ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("No pilot")));
    QVERIFY(startLoad(bench, Q::load(1, 2)));
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_FOR_BOOL_REPLY; }, 50));
    QCOMPARE(bench.st.userInputStateMsg, QStringLiteral("No pilot"));
    bench.failures.clear();
    bench.answerBool(true);
    QVERIFY(bench.runToIdle());
    // One failed request and one repeat. A third would mean the procedure resends without being
    // asked.
    QCOMPARE(bench.requestsNamed(QStringLiteral("ccmStartTest")).size(), 2);
    QVERIFY(bench.st.evseSequenceResult.getResult(0, 0).passed);
}

void tst_LoadTestProcedure::chargeParameter_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("dornel5");
    QTest::addColumn<bool>("is800");
    QTest::addColumn<QList<double>>("values"); // pre, box, charger, evV, evA, evW
    QTest::addColumn<bool>("ramping");
    // A Dornel5 raises the current limit and turns ramping on for the DC ports listed. The 800 V
    // values need the Dornel5 too: the row for CCS1 DC alone also asks for 800 V but gets the 400
    // V set.
    QTest::newRow("CCS1 DC, Dornel5, 800 V") << int(PortType::CCS1_DC) << true << true
                                             << QList<double>{700, 720, 820, 850, 200, 170000} << true;
    QTest::newRow("Tesla DC, Dornel5") << int(PortType::TESLA_DC) << true << false
                                       << QList<double>{350, 360, 420, 450, 400, 180000} << true;
    QTest::newRow("CCS1 DC alone") << int(PortType::CCS1_DC) << false << true
                                   << QList<double>{375, 400, 400, 450, 30, 14000} << false;
    QTest::newRow("CHAdeMO, Dornel5") << int(PortType::CHADEMO) << true << false
                                      << QList<double>{360, 360, 380, 450, 400, 180000} << true;
    QTest::newRow("CHAdeMO alone") << int(PortType::CHADEMO) << false << false
                                   << QList<double>{360, 360, 380, 450, 30, 14000} << false;
    // An AC port takes none of the DC values and does not ramp, even with a Dornel5.
    QTest::newRow("CCS1 AC") << int(PortType::CCS1_AC) << true << false << QList<double>{0, 0, 0, 0, 0, 0} << false;
}

void tst_LoadTestProcedure::chargeParameter()
{
    QFETCH(int, port);
    QFETCH(bool, dornel5);
    QFETCH(bool, is800);
    QFETCH(QList<double>, values);
    QFETCH(bool, ramping);
    // The fraction shows that the time is cut to whole seconds, not rounded: 123.9 gives 123.
    TestSetup setup = Q::load(1, 123.9);
    EvseTestResult result(setup);
    result.simIs800Vdc = is800;
    DromilPreferences prefs;
    // Both preferences are set to the opposite of what a port outside the DC combo group gets, so
    // a port that wrongly follows or ignores them shows up in the last two checks.
    prefs.includeDin70121 = false;
    prefs.includeIso15118_20 = true;
    const auto type = PortType::PORT_TYPE(port);
    const ChargeParameter p = L::chargeParameter(setup, result, type, dornel5, prefs);
    QCOMPARE(p.portType, type);
    QCOMPARE(p.testName, QStringLiteral("FL"));
    QCOMPARE(p.testTime, 123);
    QCOMPARE(QList<double>({p.preChargeVoltage, p.loadBoxVoltage, p.chargerVoltage, p.evMaxVoltage, p.evMaxCurrent,
                            p.evMaxPower}),
             values);
    QCOMPARE(p.withRamping, ramping);
    // All three conditions are needed; without any one of them the flag stays false.
    QCOMPARE(p.is800Vdc, type == PortType::CCS1_DC && dornel5 && is800);
    const bool dcCombo = type == PortType::CCS1_DC || type == PortType::TESLA_DC;
    QCOMPARE(p.withDin70121, !dcCombo);
    QCOMPARE(p.withIso15118_20, dcCombo);
}

void tst_LoadTestProcedure::battPercent_data()
{
    QTest::addColumn<double>("energy");
    QTest::addColumn<double>("energyTarget");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("secondsTarget");
    QTest::addColumn<int>("percent");
    // The percentage runs from 20 to 80 with the progress of the test, 20 + 60 x progress. With no
    // progress it is 20.
    QTest::newRow("nothing yet") << 0.0 << 500.0 << 0.0 << 600.0 << 20;
    QTest::newRow("half the energy") << 250.0 << 500.0 << 0.0 << 600.0 << 50;
    // The target that is further along counts: energy is at 100/500 = 0.2 and time at 450/600 =
    // 0.75, so 20 + 60 x 0.75 = 65.
    QTest::newRow("time ahead of energy") << 100.0 << 500.0 << 450.0 << 600.0 << 65;
    // Ten times the energy target still gives 80, as progress is capped at 1.
    QTest::newRow("past the target") << 5000.0 << 500.0 << 0.0 << 0.0 << 80;
    // A target of 0 is left out, so there is no division by it, and with neither target set the
    // value stays at 20.
    QTest::newRow("no targets") << 100.0 << 0.0 << 100.0 << 0.0 << 20;
}

void tst_LoadTestProcedure::battPercent()
{
    QFETCH(double, energy);
    QFETCH(double, energyTarget);
    QFETCH(double, seconds);
    QFETCH(double, secondsTarget);
    QFETCH(int, percent);
    EvseTestResult r;
    r.measuredEnergy = energy;
    r.simTargetEnergy = energyTarget;
    r.seconds = seconds;
    r.simTargetSeconds = secondsTarget;
    QCOMPARE(L::battPercent(r), percent);
}

void tst_LoadTestProcedure::dornel5RampAt150A_data()
{
    // The heaters read 80 degrees C at the 20 A floor; from tick coolAtTick
    // of the cooling (0: never) all but the first stillHot of the six read
    // cooledC. The box's ambient is 25 degrees C, so cool means below 45.
    QTest::addColumn<double>("cooledC");
    QTest::addColumn<int>("coolAtTick");
    QTest::addColumn<int>("stillHot");
    QTest::addColumn<int>("stopAtTick");
    QTest::newRow("cool from the start: held the 75-tick minimum") << 30.0 << 1 << 0 << 75;
    QTest::newRow("cooled after 300 ticks: stops on that tick") << 44.9 << 300 << 0 << 300;
    QTest::newRow("at ambient + 20 is not cool: the 900-tick cap") << 45.0 << 1 << 0 << 900;
    QTest::newRow("one heater of six still hot: the 900-tick cap") << 30.0 << 1 << 1 << 900;
    QTest::newRow("hot throughout: the 900-tick cap") << 30.0 << 0 << 0 << 900;
}

void tst_LoadTestProcedure::dornel5RampAt150A()
{
    QFETCH(double, cooledC);
    QFETCH(int, coolAtTick);
    QFETCH(int, stillHot);
    QFETCH(int, stopAtTick);
    ScriptedEvseBench bench;
    bench.usePort(PortType::CCS1_DC);
    bench.lineVolts = 400;
    bench.lineAmps = 150;
    bench.actualAmps = 150;
    // This version makes the board count as connected, which the next line confirms; without a
    // Dornel5 there would be no ramp to test.
    bench.fixed.dornel5DevInfo.mainAppVersion = Version(QStringLiteral("1.0.4r"));
    QVERIFY(bench.fixed.hasDornel5BoardConnected());
    bench.prefs.rampRateValue = 0.5;
    bench.prefs.rampRatePeriod = 1;
    bench.st.dornel5Status.ambientTemp = 25;
    QVERIFY(bench.sequencer.gotoSequenceMode(Q::of({Q::load(1, 60)}, -1, QStringLiteral("DC"))).errorCode == ERR_NONE);
    QVERIFY(reached(bench, L::LOAD_TEST_MONITOR_THE_CHARGING));
    // Up in 0.5 A steps to 100 A, then the fans must prove they run.
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState2 == 1; }, 400));
    // 100 A in steps of 0.5 A makes 200 set points, the first one a single step above zero.
    QCOMPARE(bench.setPoints.size(), 200);
    QCOMPARE(bench.setPoints.first(), 0.5);
    QCOMPARE(bench.setPoints.last(), 100.0);
    bench.tick(30);
    QCOMPARE(bench.sequencer.run().subState2, 1);
    QCOMPARE(bench.setPoints.last(), 100.0); // repeated while waiting
    Dornel5Status& box = bench.st.dornel5Status;
    // Until now the fans had reported no such speeds, which held the ramp at 100 A. The
    // regulator's fan and the six heater fans are given theirs together.
    box.regFanRpm = 9000;
    for (float* rpm : {&box.heaterFan1Rpm, &box.heaterFan2Rpm, &box.heaterFan3Rpm, &box.heaterFan4Rpm,
                       &box.heaterFan5Rpm, &box.heaterFan6Rpm})
        *rpm = 5000;
    // The remaining 50 A takes 100 steps of 0.5 A, well within the 200 ticks allowed.
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState2 == 3; }, 200));
    QCOMPARE(bench.setPoints.last(), 150.0);
    // Held until the target, then down to 20 A and cooling.
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState2 == 5; }, 2000));
    // The result is already valid when the cooling begins, so the cooling only delays the stop.
    QVERIFY(bench.sequencer.run().testIsValid);
    QCOMPARE(bench.setPoints.last(), 20.0);
    auto& temps = bench.st.temperatures.dornel5;
    // The first six entries are the heaters, and the regulator follows at index 6.
    const auto heaters = temps.begin();
    std::fill(heaters, heaters + 6, 80.0);
    // Kept at 90 throughout: if it were counted as a heater, the rows that cool down would run to
    // the cap instead.
    temps[6] = 90; // the regulator is no heater
    int ticks = 0;
    // The bound of 2000 turns a cooling that never ends into a failed comparison instead of a
    // hang.
    while (bench.sequencer.run().subState == L::LOAD_TEST_MONITOR_THE_CHARGING && ticks < 2000) {
        // The count goes up before the tick, so the cooled readings are in place for tick
        // coolAtTick itself. Counting from 1 also means that 0 never matches.
        if (++ticks == coolAtTick)
            std::fill(heaters + stillHot, heaters + 6, cooledC);
        bench.tick();
    }
    QCOMPARE(ticks, stopAtTick);
    QCOMPARE(bench.sequencer.run().subState, qint32(L::LOAD_TEST_TELL_CCM_TO_STOP_CHARGING));
    // The current stays at the 20 A floor through the whole cooling, up to the stop request.
    QCOMPARE(bench.setPoints.last(), 20.0);
}

ORVANE_TEST_MAIN(tst_LoadTestProcedure)
#include "tst_LoadTestProcedure.moc"
