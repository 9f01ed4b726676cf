/*
 * Steps the meter test procedures by hand on a fake bench and checks what they order, how long
 * they wait and how they judge a meter. RunnerRig holds a status shared by test and procedures:
 * startTest writes a test into it and restarts them, then each step makes one call of the
 * procedure for the active test type. Waiting is counted in steps, 15 to the second, so no real
 * time passes. Metrology results change only when a test writes them into the status, which it
 * must do before the step that is to see them.
 */
#include "helpers/FakePazzikBench.h"
#include "helpers/TestRegistry.h"
#include "workers/MeterTestArithmetic.h"
#include "workers/PazzikMeterProcedures.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"

#include <QTest>

#include <cmath>

using S = PazzikStatus;

namespace pazzikMeterProceduresTest {
// A three-phase unit with one meter socket on the fake bench: power and
// acquisitions answered at once, the live metrology results set by the
// test, each step of the running test's procedure taken by the test.
struct RunnerRig
{
    RunnerRig() : status(bench.status)
    {
        status.activeService = Service::service_4_Wire_Wye().serviceName();
        status.meterForm = 9;
        status.operatingMode = S::PZ_MODE_SEQUENCE;
        Meter meter;
        meter.meterForm = 9;
        meter.meterKt = 1.8;
        meter.meterClass = 20;
        status.meterInfos = {meter};
        // Both lists need their one entry before a test starts: startTest assigns
        // activeTestResults[0] and doesn't grow the list.
        status.activeTestResults.resize(1);
        status.meterSequenceResults.resize(1);
        bench.config.synthType = PazzikConfig::ThreePhaseUnit;
        bench.config.maxSynCurrent = 50;
        runners = std::make_unique<PazzikMeterProcedures>(bench);
    }

    // The full-load point at `amps` on every phase, the current turned by `degrees`.
    WfgSetup load(double amps, double degrees = 0) const
    {
        QString name = QStringLiteral("FL");
        WfgSetup setup;
        bench.rules.updateWfgSetup(name, setup, Service(status.activeService));
        // Channels 3 to 5 are the currents. The voltages keep what updateWfgSetup gave them, so
        // only the current's size and angle differ between two loads.
        for (int chan = 3; chan < 6; ++chan) {
            setup.chan(chan).rms = amps;
            setup.chan(chan).phase += degrees;
        }
        return setup;
    }
    double secondsPerPulse(const WfgSetup& setup) const
    {
        return bench.rules.calculateSecondsPerPulse(setup, TestSetup::Wh, status.meterInfos.first().meterKt);
    }
    // A meter whose pulse comes every `seconds` at one ampere.
    void pulsePeriodAtOneAmp(double seconds)
    {
        // The period grows in proportion to Kt, so Kt is scaled by wanted over present period. If
        // Kt 1.8 gave 18 s and 20 s are wanted, Kt becomes 1.8 x 20 / 18 = 2.0. Later loads
        // follow: at 4 A the pulse then comes every 5 s.
        status.meterInfos[0].meterKt *= seconds / secondsPerPulse(load(1.0));
    }

    // Starts a test with 10 target pulses and 0.3 tolerance. Tests that need other settings change
    // status.activeTestSetup after this call and before the first step, since the procedures read
    // the setup from the status.
    void startTest(TestSetup::TestType type, const WfgSetup& setup, const QString& name = QStringLiteral("ADV"))
    {
        TestSetup test;
        test.testType = type;
        test.wfgSetupName = name;
        test.wfgSetup = setup;
        test.mtTargetPulses = 10;
        test.mtTolerance = 0.3;
        status.activeTestSetup = test;
        // A new result built from the setup, so a second startTest on the same rig doesn't carry
        // on the first test's figures.
        status.activeTestResults[0] = MeterTestResult(test);
        runners->restart();
    }
    // One step of the running test's procedure, as the engine takes it.
    void step()
    {
        // The type is read again at each step. Accuracy and time-run tests share one procedure.
        // QFAIL leaves only step(); the caller goes on with the test already marked as failed.
        switch (status.activeTestSetup.testType) {
        case TestSetup::MeterAccuracy:
        case TestSetup::MeterTimeRun: runners->processMeterAccuracyTimeRunTest(); return;
        case TestSetup::MeterDrive: runners->processMeterDriveTest(); return;
        case TestSetup::MeterTimedRegister: runners->processMeterTimedRegTest(); return;
        case TestSetup::MeterDemand: runners->processMeterDemandTest(); return;
        case TestSetup::MeterReadings: runners->processMeterReadingsTest(); return;
        default: QFAIL("no procedure");
        }
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            step();
    }
    // The operator's answer to the prompt now open: a decimal, or the
    // acknowledgement of a message.
    void reply(double value)
    {
        // The open prompt decides which answer is given. For a message `value` is dropped, so the
        // 0.0 of the demand row's first reply goes nowhere.
        const bool decimal = bench.prompt.state() == S::PZ_WAIT_FOR_DOUBLE_REPLY;
        QCOMPARE((decimal ? bench.prompt.answerDouble(value) : bench.prompt.answerInfo()).errorCode, 0);
    }
    // The generator and metrology orders given.
    QStringList log() const { return bench.orders(); }
    const QVector<WfgSetup>& powered() const { return bench.powered; }

    // Declared first because status refers into it and runners is built on it. Members are
    // destroyed in reverse order, so the bench outlives both.
    FakePazzikBench bench;
    PazzikStatus& status;
    std::unique_ptr<PazzikMeterProcedures> runners;
    int recorded() const { return bench.filed(); }
};

// A time-domain result with only the first power sum filled, at 60 numTds a second: 20 s gives
// 1200. Tests that don't judge by the pick-up pass -1 as pulses.
MetTdResults energy(double wh, qint32 pulses, double seconds, bool acquiring)
{
    MetTdResults td;
    td.acquiring = acquiring;
    td.powerSum[0].realEnergy = wh;
    td.powerSum[0].pulses = pulses;
    td.powerSum[0].seconds = seconds;
    td.powerSum[0].numTds = seconds * 60;
    return td;
}
} // namespace pazzikMeterProceduresTest
using namespace pazzikMeterProceduresTest;

class tst_PazzikMeterProcedures : public QObject
{
    Q_OBJECT

private slots:
    void errorArithmetic_data();
    void errorArithmetic();
    void shortPeriodStabilisesWithoutSlewing();
    void slewing_data();
    void slewing();
    void noFirstPulseAsksToTryAgain();
    void endlessPulsePeriodIsBounded();
    void accuracyJudgesThePickUpCount();
    void registerTests_data();
    void registerTests();
    void readingsOnlyWhileWaitingForThem();
    void driveEndsAfterItsSeconds();
};

// The error is (measured - reference) / reference in percent: (18 - 18.05) / 18.05 is -0.277008,
// inside 0.3, while (500 - 502) / 502 is -0.398406 and fails.
void tst_PazzikMeterProcedures::errorArithmetic_data()
{
    QTest::addColumn<int>("measureType");
    QTest::addColumn<double>("meterMeasured");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("percentError");
    QTest::addColumn<bool>("passed");
    QTest::newRow("Kt 1.8, 10 pulses, 18.05 Wh") << int(TestSetup::Wh) << 18.0 << 18.05 << 0.3 << -0.277008 << true;
    QTest::newRow("register 500 Wh against 502") << int(TestSetup::Wh) << 500.0 << 502.0 << 0.3 << -0.398406 << false;
    QTest::newRow("reverse reference by magnitude") << int(TestSetup::Wh) << 18.0 << -18.05 << 0.3 << -0.277008 << true;
    // Without a reference there is nothing to divide by. The error stays 0, which would lie inside
    // the tolerance, so the failure has to be decided separately.
    QTest::newRow("no energy fails") << int(TestSetup::Wh) << 18.0 << 0.0 << 0.3 << 0.0 << false;
}

void tst_PazzikMeterProcedures::errorArithmetic()
{
    QFETCH(int, measureType);
    QFETCH(double, meterMeasured);
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    QFETCH(double, percentError);
    QFETCH(bool, passed);
    MeterTestResult result;
    result.measureType = TestSetup::MeasureType(measureType);
    result.tolerance = tolerance;
    result.meterMeasured = meterMeasured;
    // evaluate takes tolerance and measured value from the result and writes error and verdict
    // back into it, so those fields are set first.
    MeterTestArithmetic::evaluate(result, reference);
    // The expected errors are rounded to six decimals, too coarse for QCOMPARE's fuzzy comparison
    // of doubles.
    QVERIFY2(std::fabs(result.percentError - percentError) < 1e-5, qPrintable(QString::number(result.percentError)));
    QCOMPARE(result.passed, passed);
}

// 20 s a pulse: no slewing, 5 s (75 ticks) of stabilising, then the
// acquisition and a no-pulse time-out of (int)(20 x 15 x 3) + 15 ticks.
void tst_PazzikMeterProcedures::shortPeriodStabilisesWithoutSlewing()
{
    RunnerRig rig;
    rig.pulsePeriodAtOneAmp(20);
    rig.startTest(TestSetup::MeterAccuracy, rig.load(1.0));
    rig.steps(1);
    QCOMPARE(rig.bench.subState(), 3);
    QCOMPARE(rig.runners->timeoutCount(), 75);
    QCOMPARE(rig.log(), QStringList{QStringLiteral("power ADV")});
    // The count is used up exactly: 74 steps leave the procedure in state 3 and the 75th moves it
    // to state 4, where the acquisition is ordered.
    rig.steps(74);
    QCOMPARE(rig.bench.subState(), 3);
    rig.steps(1);
    QCOMPARE(rig.bench.subState(), 4);
    // The first number is the target pulse count from startTest.
    QCOMPARE(rig.log().last(), QStringLiteral("acquire 10 0 1"));
    // Three pulse periods and one more second: 900 + 15.
    QCOMPARE(rig.runners->timeoutCount(), 915);
}

void tst_PazzikMeterProcedures::slewing_data()
{
    QTest::addColumn<double>("testPeriod");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("slewSeconds");
    // The slew time is the fraction of the slew load's 10 s pulse period: 0.75 x 10 = 7.5 s, and
    // 0.6 x 10 = 6 s in the next row.
    QTest::newRow("60 s against 10 s: fraction 0.75") << 60.0 << 0.0 << 7.5;
    QTest::newRow("30 s against 10 s: fraction 0.6") << 30.0 << 0.0 << 6.0;
    QTest::newRow("reverse energy slews turned by 180") << 60.0 << 180.0 << 7.5;
}

// The slew current is limited by the meter's class (20 A): 200 s a pulse at
// 1 A makes the slew load pulse every 10 s.
void tst_PazzikMeterProcedures::slewing()
{
    QFETCH(double, testPeriod);
    QFETCH(double, degrees);
    QFETCH(double, slewSeconds);
    RunnerRig rig;
    rig.pulsePeriodAtOneAmp(200);
    // The current that gives the wanted period: 200 / 60 is 3.33 A and 200 / 30 is 6.67 A, both
    // below the 20 A slew current.
    rig.startTest(TestSetup::MeterAccuracy, rig.load(200.0 / testPeriod, degrees));
    rig.steps(1);
    QCOMPARE(rig.bench.subState(), 1);
    const MeterTestResult& r = rig.status.activeTestResults.first();
    QVERIFY(r.slewWaitingForFirstPulse);
    QVERIFY2(std::fabs(r.slewTimeRemaining - slewSeconds) < 1e-9, qPrintable(QString::number(r.slewTimeRemaining)));
    const WfgSetup slew = rig.powered().last();
    // The meter's class of 20 A holds, being lower than the 50 A the bench is configured for.
    QCOMPARE(slew.rmsIa, 20.0);
    // The slew current keeps the test's angle, so a reverse test also slews in reverse.
    QCOMPARE(slew.phaseIa, rig.load(1.0).phaseIa + degrees);
    // (int)(10 x 15 x 3) + 15 ticks for the first pulse.
    QCOMPARE(rig.runners->timeoutCount(), 465);

    rig.steps(2); // the first-pulse acquisition, then a tick without pulse
    QCOMPARE(rig.log().last(), QStringLiteral("acquire 1 0 1"));
    // A count of 0 is already enough to end the wait for the first pulse. It is read from
    // metResultsFd here, not from the metResultsTd that ends an acquisition.
    rig.status.metResultsFd.powerSum[0].pulses = 0;
    rig.steps(1);
    // The wait is replaced by the slew time in whole ticks, cut off rather than rounded: 7.5 x 15
    // = 112.5 gives 112, and 6 x 15 gives 90.
    QCOMPARE(rig.runners->timeoutCount(), int(slewSeconds * 15));
    rig.steps(rig.runners->timeoutCount());
    QCOMPARE(rig.bench.subState(), 3);
    QCOMPARE(rig.log().last(), QStringLiteral("power ADV"));
    // After slewing the test's own load must be back unchanged before the stabilising time starts.
    QCOMPARE(rig.powered().last(), rig.status.activeTestSetup.wfgSetup);
    QCOMPARE(rig.runners->timeoutCount(), 75);
}

void tst_PazzikMeterProcedures::noFirstPulseAsksToTryAgain()
{
    RunnerRig rig;
    rig.pulsePeriodAtOneAmp(200);
    rig.startTest(TestSetup::MeterAccuracy, rig.load(200.0 / 60));
    // One step powers the slew load, one starts the acquisition, and 465 use up the time-out for
    // the first pulse.
    rig.steps(2 + 465);
    QCOMPARE(rig.status.userInputState, S::PZ_WAIT_FOR_BOOL_REPLY);
    QCOMPARE(rig.status.userInputStateMsg,
             QStringLiteral("No pulse detected. Make sure pick-up is properly connected"));
    QCOMPARE(rig.status.boolReplyButtons[0], QStringLiteral("TRY AGAIN"));
    QCOMPARE(rig.status.boolReplyButtons[1], QStringLiteral("CANCEL"));
    // Back at the first state while the question is open, so nothing of the abandoned slew is
    // carried on.
    QCOMPARE(rig.bench.subState(), 0);
    // The currents go first; the voltages stay.
    QCOMPARE(rig.powered().last().rmsIa, 0.0);
    QVERIFY(rig.powered().last().rmsVa > 0);
}

// A load without power in the measure type: no slewing, and the no-pulse
// time-out is bounded rather than an infinite period cast to an integer.
void tst_PazzikMeterProcedures::endlessPulsePeriodIsBounded()
{
    RunnerRig rig;
    rig.startTest(TestSetup::MeterAccuracy, rig.load(30.0));
    // Set after startTest, which leaves the measure type alone. The current is in phase with the
    // voltage, so the load has no VARh to pulse on.
    rig.status.activeTestSetup.mtMeasureType = TestSetup::VARh;
    rig.steps(1 + 75);
    QCOMPARE(rig.bench.subState(), 4);
    // The cap is 8,640,000 ticks, which fits an int with room to spare.
    QCOMPARE(rig.runners->timeoutCount(), 24 * 3600 * 100);
}

// The acquisition ends: each socket's meter is judged by the one pick-up count.
void tst_PazzikMeterProcedures::accuracyJudgesThePickUpCount()
{
    RunnerRig rig;
    rig.pulsePeriodAtOneAmp(2);
    rig.status.meterInfos[0].meterKt = 1.8;
    rig.startTest(TestSetup::MeterAccuracy, rig.load(1.0));
    rig.steps(1 + 75);
    QCOMPARE(rig.bench.subState(), 4);
    // Still acquiring: the pulses so far are shown in the active result, but nothing is filed.
    rig.status.metResultsTd = energy(9.0, 5, 10, true);
    rig.steps(1);
    QCOMPARE(rig.recorded(), 0);
    QCOMPARE(rig.status.activeTestResults.first().pulses, 5);
    // The end of the acquisition triggers the verdict. The meter's share is 10 pulses x Kt 1.8 =
    // 18.0 Wh, held against the 18.05 Wh measured.
    rig.status.metResultsTd = energy(18.05, 10, 20, false);
    rig.steps(1);
    QCOMPARE(rig.recorded(), 1);
    const MeterTestResult& r = rig.status.activeTestResults.first();
    QCOMPARE(r.meterMeasured, 18.0);
    QVERIFY(std::fabs(r.percentError + 0.277008) < 1e-5);
    QVERIFY(r.passed);
    QCOMPARE(r.metrologyResult.totalWh, 18.05);
}

void tst_PazzikMeterProcedures::registerTests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("firstReply");
    QTest::addColumn<double>("secondReply");
    QTest::addColumn<double>("wh");
    QTest::addColumn<double>("percentError");
    QTest::addColumn<int>("firstPrompt");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("secondText");
    // The readings differ by 0.5 kWh, so 500 Wh are held against 502 Wh.
    QTest::newRow("timed register 1000.0 to 1000.5 kWh, 502 Wh")
        << int(TestSetup::MeterTimedRegister) << 1000.0 << 1000.5 << 502.0 << -0.398406
        << int(S::PZ_WAIT_FOR_DOUBLE_REPLY) << "Base Reading: Enter meter kWh (kilo-watt hours)"
        << "After Test Reading: Enter meter kWh (kilo-watt hours)";
    // 300 Wh over 900 s, a quarter of an hour, is 1.2 kW. That is the reading given, so the error
    // is 0.
    QTest::newRow("demand 1.2 kW, 900 s, 300 Wh") << int(TestSetup::MeterDemand) << 0.0 << 1.2 << 300.0 << 0.0
                                                  << int(S::PZ_WAIT_INFO_MSG) << "Reset the meter's Demand Register."
                                                  << "Enter the meters demand register kW (kilo Watt)";
}

void tst_PazzikMeterProcedures::registerTests()
{
    QFETCH(int, type);
    QFETCH(double, firstReply);
    QFETCH(double, secondReply);
    QFETCH(double, wh);
    QFETCH(double, percentError);
    QFETCH(int, firstPrompt);
    QFETCH(QString, firstText);
    QFETCH(QString, secondText);
    RunnerRig rig;
    rig.startTest(TestSetup::TestType(type), rig.load(30.0), QStringLiteral("FL"));
    // The 30 s result below lies under both limits and keeps the test running; the 180 s one
    // reaches both and ends it.
    rig.status.activeTestSetup.mtTargetSeconds = 60;
    rig.status.activeTestSetup.mtTargetSubIntervalSeconds = 180;
    rig.steps(1);
    QCOMPARE(rig.powered().last().rmsIa, 0.0); // five seconds with voltage only
    rig.steps(75);
    QCOMPARE(int(rig.status.userInputState), firstPrompt);
    QCOMPARE(rig.status.userInputStateMsg, firstText);
    rig.reply(firstReply);
    rig.steps(2);
    // mid(1) leaves out the voltage-only power order. The acquisition has to start before the load
    // comes on, or the first energy the register counts would be missing from the reference.
    QCOMPARE(rig.log().mid(1), (QStringList{QStringLiteral("acquire 0 0 1"), QStringLiteral("power FL")}));
    rig.status.metResultsTd = energy(wh / 2, -1, 30, true);
    rig.steps(1);
    QCOMPARE(rig.bench.subState(), 4);
    rig.status.metResultsTd = energy(wh, -1, 180, true);
    rig.steps(2);
    // The metrology is stopped before the operator is asked, so the time taken to read the meter
    // adds nothing to the reference.
    QCOMPARE(rig.log().last(), QStringLiteral("stop"));
    QCOMPARE(rig.status.userInputState, S::PZ_WAIT_FOR_DOUBLE_REPLY);
    QCOMPARE(rig.status.userInputStateMsg, secondText);
    rig.reply(secondReply);
    rig.steps(1);
    QCOMPARE(rig.recorded(), 1);
    const MeterTestResult& r = rig.status.activeTestResults.first();
    QVERIFY2(std::fabs(r.percentError - percentError) < 1e-5, qPrintable(QString::number(r.percentError)));
}

void tst_PazzikMeterProcedures::readingsOnlyWhileWaitingForThem()
{
    RunnerRig rig;
    rig.startTest(TestSetup::MeterReadings, WfgSetup());
    const std::array<double, 6> readings{{1, 2, 3, 4, 5, 6}};
    // No step has been taken, so the prompt isn't open yet and the readings are refused.
    const ErrorCodeString early = rig.runners->meterReadingsConfirmed(readings);
    QCOMPARE(early.errorCode, int(ERR_INTERNAL));
    QCOMPARE(early.errorString, QStringLiteral("Unexpected operation"));
    rig.steps(1);
    QCOMPARE(rig.status.userInputStateMsg, QStringLiteral("Enter Meter Display Readings"));
    QCOMPARE(rig.runners->meterReadingsConfirmed(readings).errorCode, 0);
    rig.steps(1);
    QCOMPARE(rig.recorded(), 1);
    // The last of the six readings lands in cKVar. There is no reference to compare with, so the
    // test passes once the readings are in.
    QCOMPARE(rig.status.activeTestResults.first().cKVar, 6.0);
    QVERIFY(rig.status.activeTestResults.first().passed);

    rig.startTest(TestSetup::MeterDrive, rig.load(1.0), QStringLiteral("FL"));
    rig.steps(1);
    // A running test isn't enough: the drive test doesn't wait for readings, so they are refused
    // as before.
    QCOMPARE(rig.runners->meterReadingsConfirmed(readings).errorString, QStringLiteral("Unexpected operation"));
}

// A drive test passes once its seconds have passed, whatever the metrology shows.
void tst_PazzikMeterProcedures::driveEndsAfterItsSeconds()
{
    RunnerRig rig;
    rig.startTest(TestSetup::MeterDrive, rig.load(1.0), QStringLiteral("FL"));
    rig.status.activeTestSetup.mtTargetSeconds = 5;
    // One second short of the target. The three steps that follow must file nothing, even though
    // the metrology isn't acquiring.
    rig.status.metResultsTd = energy(0, -1, 4, false);
    rig.steps(3);
    QCOMPARE(rig.recorded(), 0);
    rig.status.metResultsTd = energy(0, -1, 5, false);
    rig.steps(2);
    QCOMPARE(rig.recorded(), 1);
    QVERIFY(rig.status.activeTestResults.first().passed);
    QCOMPARE(rig.log().mid(1), (QStringList{QStringLiteral("acquire 0 0 0"), QStringLiteral("power ADV")}));
    // The drive test ends by switching its currents off, which shows as a last power order under
    // the name ADV.
    QCOMPARE(rig.powered().last().rmsIa, 0.0);
}

// Q_OBJECT stands in a .cpp here, so the moc output has to be included below, after the class.
ORVANE_TEST_GUILESS_MAIN(tst_PazzikMeterProcedures)
#include "tst_PazzikMeterProcedures.moc"
