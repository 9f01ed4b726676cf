/*
 * Drives a running core through KevaruCoreRun with scripted measurements, generator reports and
 * operator answers, then checks the status and the orders its probe recorded. A typical test sets
 * a station, feeds site readings, requests a sequence through a window signal, and then alternates
 * feed() with generatorReports() and popup answers. The helpers at the top script the recurring
 * parts: a finished count, a generator interval and a whole register test. A power order must have
 * been recorded before the generator can report it as reached. Queue planning, waveform set-up and
 * slewing are checked directly, without a core.
 */
#include "helpers/KevaruCoreRun.h"
#include "helpers/TestRegistry.h"

#include "sim/SimKevaruPhysics.h"

#include "workers/MeterTestProcedures.h"
#include "Linux/workers/SequencePlan.h"
#include "workers/TestWaveforms.h"

#include <QProcess>
#include <QTest>

#include <cmath>

namespace {
using S = KevaruStatus;
using M = MeterTestProcedures;

// The scenario's station as the user enters it on the spot: never stored.
MeterStation unsavedStation(const QString& service = QStringLiteral("4-Wire, Wye"))
{
    // Takes the seeded station's data but none of the keys cleared below, so the core sees a
    // station that was typed in and has no row in the database yet.
    MeterStation station = SimKevaruSeed::station(SimKevaruScenario());
    station.recordKey = 0;
    station.meterStationId.clear();
    station.site.recordKey = 0;
    station.meter.recordKey = 0;
    station.stationService = service;
    for (Ct& ct : station.ct) {
        ct.recordKey = 0;
        // The ratio points back to its CT by key, so it has to be cleared along with the CT's own
        // key; otherwise it would refer to a CT this station no longer names.
        ct.ctRatios[0].ctKey = 0;
    }
    return station;
}

TestSetup meterTest(TestSetup::TestType type, const QString& waveform, const QString& tag)
{
    TestSetup setup;
    setup.testType = type;
    setup.wfgSetupName = waveform;
    setup.mtTag = tag;
    // In percent. The graded tests below come out at about -0.4975 and -0.3984, just inside it, so
    // a small change to the grading arithmetic shows.
    setup.mtTolerance = 0.5;
    setup.mtTargetPulses = 10;
    return setup;
}

Sequence sequenceOf(const QVector<TestSetup>& setups)
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Field check");
    sequence.setups = setups;
    return sequence;
}

// The end of a count: the meter's pulses and the energy the unit measured.
void countEnds(KevaruCoreRun& run, qint32 pulses, double wh, double seconds = 0)
{
    // The totals go in before the tick that reports the acquisition as over, so that the energy is
    // already there when the procedure grades.
    MetTdResults td;
    td.chanSum.resize(10);
    td.powerSum[0].realEnergy = wh;
    td.powerSum[0].seconds = seconds;
    td.powerSum[0].pulses = pulses;
    td.acquiring = false;
    run.td(td);
    MetFdResults fd = KevaruCoreRun::site(120, 0);
    fd.powerSum[0].pulses = pulses;
    fd.powerSum[0].seconds = seconds;
    // The end is told by this flag, not by the number of pulses: a timed count ends with 0 pulses.
    fd.acquiring = false;
    run.feed(fd);
}

// A count still under way: 3 pulses is short of the 10 that meterTest() asks for.
MetFdResults acquiring()
{
    MetFdResults fd = KevaruCoreRun::site(120, 0);
    fd.acquiring = true;
    fd.powerSum[0].pulses = 3;
    return fd;
}

// The generator reaches its target, the unit measures wh in seconds, and
// the generator reports itself off: the status of the tick after.
KevaruStatus runInterval(KevaruCoreRun& run, double wh, double seconds)
{
    // Needs a test that is about to switch the generator on. These two ticks let it give the power
    // order, without which last() below would have nothing to return.
    run.feed(KevaruCoreRun::site(120, 0), 2);
    // Reporting back exactly what was ordered is what tells the procedure that the target is
    // reached; the next tick can then start the interval.
    run.generatorReports(run.probe.powerOns.last());
    run.feed(KevaruCoreRun::site(120, 0));
    MetTdResults td;
    td.chanSum.resize(10);
    td.powerSum[0].realEnergy = wh;
    td.powerSum[0].seconds = seconds;
    run.td(td);
    run.feed(KevaruCoreRun::site(120, 0));
    // A default WfgSetup carries no current and stands for a generator that is off. The closing
    // reading is asked for after this.
    run.generatorReports(WfgSetup());
    return run.feed(KevaruCoreRun::site(120, 0));
}

// A timed register test from its base reading to its filed result: the
// generator runs 60 s of scripted energy, then reports itself off.
void finishTimedRegister(KevaruCoreRun& run)
{
    // Expects a timed register test to be active and not yet asked for its base reading. A failed
    // check leaves this helper alone, so the caller goes on and its own checks fail too.
    KevaruStatus s = run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(s.userInputState, S::ZV_WAIT_FOR_DOUBLE_REPLY);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Base Reading: Enter meter kWh (kilo-watt hours)"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(2000.0, cb); }).errorCode, 0);
    // The meter will show 500 Wh against these 502, which gives the error of about -0.3984 percent
    // that the callers expect.
    s = runInterval(run, 502, 60);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("After Test Reading: Enter meter kWh (kilo-watt hours)"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(2000.5, cb); }).errorCode, 0);
    // This tick takes the second reading and files the result. The generator is then reported off,
    // so a following test starts from rest.
    run.feed(KevaruCoreRun::site(120, 0));
    run.generatorReports(WfgSetup());
}

TestSetup timedRegister(const QString& tag)
{
    TestSetup setup = meterTest(TestSetup::MeterTimedRegister, "FL", tag);
    // Matches the 60 seconds that finishTimedRegister() reports for the interval.
    setup.mtTargetSeconds = 60;
    return setup;
}
}

// The sequence engine and the meter tests on scripted results: queues,
// skip, applicability, the waveforms' set-ups, the accuracy, register and
// demand procedures, and saving the results (judged by the sqlite3 shell).
class tst_KevaruSequence : public QObject
{
    Q_OBJECT

private slots:
    // The test functions share no state: those that need a core build and start their own
    // KevaruCoreRun, so they can run singly or in another order.
    void ctAndVtTestsQueueTheServicePhases_data();
    void ctAndVtTestsQueueTheServicePhases();
    void skipInPhaseAMarksTheRest();
    void sequencesThatCannotRunAreRefused_data();
    void sequencesThatCannotRunAreRefused();
    void emptyMainBoardPartNumberRefusesSequences();
    void lightLoadIsATenthOfTheTestAmpsAtTheSitePhases();
    void reverseAndPowerFactorPhases_data();
    void reverseAndPowerFactorPhases();
    void advancedSetupKeepsItsPhases();
    void form45SecondVoltageIsPhaseB_data();
    void form45SecondVoltageIsPhaseB();
    void pulseAlignAsksForTheWiring_data();
    void pulseAlignAsksForTheWiring();
    void slewing_data();
    void slewing();
    void accuracyTestGradesTheMeter();
    void customerLoadCountTimesOutByItsOwnMeasure_data();
    void customerLoadCountTimesOutByItsOwnMeasure();
    void timedRegisterTest();
    void driveTestGoesStraightOnWithTheGeneratorOn();
    void energyDeliveryEndsAtTheTargetsMagnitude();
    void demandTest_data();
    void demandTest();
    void clockSyncedDemandStartsAtTheQuarterHour();
    void pauseOrDelayBetweenTests_data();
    void pauseOrDelayBetweenTests();
    void redoRunsOneFinishedTest();
    void postTestNotes();
    void secondSequenceOnAnUnsavedStationKeepsTheResults();
    void savingStoresTheStationAndKeepsItsKeys();
};

void tst_KevaruSequence::ctAndVtTestsQueueTheServicePhases_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<qint64>>("vtKeys");
    QTest::addColumn<QVector<int>>("phases");
    const int ct = TestSetup::CtRatio;
    const int vt = TestSetup::VtVerification;
    // Two iterations repeat the whole round of phases, A B C A B C, and not each phase twice in a
    // row.
    QTest::newRow("CT on 4-Wire, Wye") << "4-Wire, Wye" << ct << QVector<qint64>{0, 0, 0} << QVector<int>{0, 1, 2, 0, 1, 2};
    QTest::newRow("CT on 2-Wire, 1 Ph") << "2-Wire, 1 Ph" << ct << QVector<qint64>{0, 0, 0} << QVector<int>{0, 0};
    // A VT is queued when the station has one with a key. Here just B does, so phase 1 is queued
    // once per iteration.
    QTest::newRow("VT without A") << "4-Wire, Wye" << vt << QVector<qint64>{0, 11, 0} << QVector<int>{1, 1};
    // All three VTs have keys, but this service does not use phase B, so its VT is left out.
    QTest::newRow("VT, B unused") << "3-Wire, Network" << vt << QVector<qint64>{11, 12, 13} << QVector<int>{0, 2, 0, 2};
}

void tst_KevaruSequence::ctAndVtTestsQueueTheServicePhases()
{
    QFETCH(QString, service);
    QFETCH(int, type);
    QFETCH(QVector<qint64>, vtKeys);
    QFETCH(QVector<int>, phases);
    TestSetup test;
    test.testType = TestSetup::TestType(type);
    test.testIterations = 2;
    Sequence sequence = sequenceOf({test});
    MeterStation station = unsavedStation(service);
    // Overwrites the VT keys for each row, as they decide which VTs are queued; the CT rows set
    // them to 0 and are not affected.
    for (int phase = 0; phase < 3; ++phase)
        station.vt[phase].recordKey = vtKeys[phase];
    const QVector<TestSetup> queue = SequencePlan::buildQueue(sequence, station);
    QVector<int> got;
    QVector<int> iterations;
    for (const TestSetup& run : queue) {
        got << run.phase;
        // In the finished queue this field no longer holds the number of iterations but the index
        // of the run's own: with 2 asked for, the first entry has 0 and the last has 1.
        iterations << run.testIterations;
    }
    QCOMPARE(got, phases);
    QCOMPARE(iterations.first(), 0);
    QCOMPARE(iterations.last(), 1);
}

void tst_KevaruSequence::skipInPhaseAMarksTheRest()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    // The CT procedures are not in this program: the engine still queues,
    // skips and files the runs.
    TestSetup ct;
    ct.testType = TestSetup::CtRatio;
    TestSetup meter = meterTest(TestSetup::MeterAccuracy, "FL", "FL ACC");
    run.onCore([&] {
        run.core->setStationInfo(unsavedStation(), eLambda());
    });
    // The CT test comes first and fills three places in the queue, phases A to C; the meter test
    // waits behind them.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({ct, meter}), cb); }).errorCode, 0);
    QCOMPARE(run.status().activeTestSetup.phase, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->skipCurrentTestReq(cb); }).errorCode, 0);
    const KevaruStatus s = run.status();
    // One skip in phase A passes over B and C as well, so the meter test is active at once.
    QCOMPARE(s.activeTestSetup.testType, TestSetup::MeterAccuracy);
    for (int phase = 0; phase < 3; ++phase) {
        const CtSequenceResult& results = s.stationSequenceResults.ctSequenceResult[phase];
        // Checked before the element is read. Exactly one result per phase also shows that the
        // phases passed over are not filed twice.
        QCOMPARE(results.results.size(), 1);
        QCOMPARE(results.results[0].testError, QStringLiteral("3020: Skipped"));
    }
}

void tst_KevaruSequence::sequencesThatCannotRunAreRefused_data()
{
    QTest::addColumn<QVector<TestSetup>>("setups");
    QTest::addColumn<QString>("refusal");
    // Advanced set-ups are judged by the power they would deliver. The current chosen below gives
    // 5 W at the 120 V that the test feeds.
    TestSetup adv = meterTest(TestSetup::MeterAccuracy, "ADV", "ADV 5W");
    // 5 W into the meter: at 1.8 Wh a pulse, 1296 s between pulses.
    adv.wfgSetup.rmsIa = 5.0 / 120.0;
    adv.wfgSetup.phaseIa = 0;
    QTest::newRow("advanced set-up of 5 W") << QVector<TestSetup>{adv}
                                            << "Test setup 'ADV 5W' is invalid because advanced setup will deliver little to no Wh";
    // The refusal names the set-up by its tag. The VT set-up further down has no tag and is named
    // by its test type instead.
    TestSetup readings = meterTest(TestSetup::MeterReadings, "FL", "READ");
    QTest::newRow("meter readings") << QVector<TestSetup>{readings} << "Test setup 'READ' is a test this unit cannot run";
    TestSetup vt;
    vt.testType = TestSetup::VtRatioAndBurden;
    // The drive test in front could run, yet the whole sequence is refused: the set-ups are
    // checked before any of them starts.
    QTest::newRow("VT ratio and burden") << QVector<TestSetup>{meterTest(TestSetup::MeterDrive, "FL", "D"), vt}
                                         << "Test setup 'VtRatioAndBurden' is a test this unit cannot run";
    TestSetup big = meterTest(TestSetup::MeterAccuracy, "ADV", "BIG");
    // 23 A is above what the station's class 20 meter takes, so the limit applies to the set-up's
    // amps and not to its power.
    big.wfgSetup.rmsIa = 23;
    QTest::newRow("above a class 20 meter") << QVector<TestSetup>{big} << "This meter class can not exceed the given amps";
}

void tst_KevaruSequence::sequencesThatCannotRunAreRefused()
{
    QFETCH(QVector<TestSetup>, setups);
    QFETCH(QString, refusal);
    KevaruCoreRun run;
    run.start();
    // The site's 120 V must be known before the request, because the advanced set-up's power
    // depends on it.
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    const ErrorCodeString answer = run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf(setups), cb); });
    QCOMPARE(answer.errorString, refusal);
    // A refusal leaves the unit idle; no part of the sequence has begun.
    QCOMPARE(run.status().operatingMode, S::ZV_MODE_IDLE);
}

void tst_KevaruSequence::emptyMainBoardPartNumberRefusesSequences()
{
    KevaruCoreRun run;
    run.start(true); // a fresh unit: no configuration file
    const KevaruStatus s = run.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_ERROR_MSG);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Set the main board part number!"));
    // The sequence is empty too, but the answer is about the start-up error: that is checked
    // first, and its number and text are appended to the advice.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(Sequence(), cb); }).errorString,
             QStringLiteral("Please fix initialization error and reboot.\r\n\r\n3: Set the main board part number!"));
}

void tst_KevaruSequence::lightLoadIsATenthOfTheTestAmpsAtTheSitePhases()
{
    // The angles are slightly off 240 and 120 on purpose. Nominal phases would fail the checks
    // below, so the set-up has to come from the measured ones.
    MetFdResults site = KevaruCoreRun::site(120, 0, 237, 118);
    WfgSetup setup;
    TestWaveforms::updateWfgSetup("LL", setup, Service("4-Wire, Wye"), 2.5, site.chanAvg);
    // A tenth of the 2.5 test amps passed in, the same on all three phases.
    QCOMPARE(setup.rmsIa, 0.25);
    QCOMPARE(setup.rmsIb, 0.25);
    QCOMPARE(setup.rmsIc, 0.25);
    QCOMPARE(setup.phaseIa, 0.0);
    QCOMPARE(setup.phaseIb, 237.0);
    QCOMPARE(setup.phaseIc, 118.0);
    QCOMPARE(setup.rmsVa, 0.0); // the site supplies the voltages
}

void tst_KevaruSequence::reverseAndPowerFactorPhases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("service");
    QTest::addColumn<double>("phaseA");
    // Reverse flow turns the current by half a circle against its voltage.
    QTest::newRow("RFL on 2-Wire") << "RFL" << "2-Wire, 1 Ph" << 180.0;
    // Cosine of 60 degrees is 0.5, so this waveform tests the meter at half power factor.
    QTest::newRow("PF on 4-Wire, Wye") << "PF" << "4-Wire, Wye" << 60.0;
}

void tst_KevaruSequence::reverseAndPowerFactorPhases()
{
    QFETCH(QString, name);
    QFETCH(QString, service);
    QFETCH(double, phaseA);
    MetFdResults site = KevaruCoreRun::site(120, 0);
    WfgSetup setup;
    TestWaveforms::updateWfgSetup(name, setup, Service(service), 2.5, site.chanAvg);
    QCOMPARE(setup.phaseIa, phaseA);
    // Phase shifts alone make the difference: the current stays at the full 2.5 test amps, unlike
    // light load.
    QCOMPARE(setup.rmsIa, 2.5);
}

void tst_KevaruSequence::advancedSetupKeepsItsPhases()
{
    MetFdResults site = KevaruCoreRun::site(120, 0, 237, 118);
    WfgSetup setup;
    // A negative current is a multiple of the test amps, so -2 becomes 2 x 2.5 = 5 A. A positive
    // one, such as the 1.5 on phase B, is taken as amps and stays.
    setup.rmsIa = -2; // 2 x the meter's test amps
    setup.phaseIa = 33;
    setup.rmsIb = 1.5;
    setup.phaseIb = 200;
    TestWaveforms::updateWfgSetup("ADV", setup, Service("4-Wire, Wye"), 2.5, site.chanAvg);
    QCOMPARE(setup.rmsIa, 5.0);
    // The site's phase B is at 237 degrees, but the 200 entered is kept: an advanced set-up is not
    // aligned to the site's angles.
    QCOMPARE(setup.phaseIa, 33.0);
    QCOMPARE(setup.rmsIb, 1.5);
    QCOMPARE(setup.phaseIb, 200.0);
}

void tst_KevaruSequence::form45SecondVoltageIsPhaseB_data()
{
    QTest::addColumn<bool>("voltageB");
    QTest::addColumn<int>("pair3V2");
    // With the preference off, the third pair keeps the value that the meter form gives it.
    QTest::newRow("preference off: the form's own pairs") << false << -99;
    QTest::newRow("preference on: voltage B") << true << 1;
}

void tst_KevaruSequence::form45SecondVoltageIsPhaseB()
{
    QFETCH(bool, voltageB);
    QFETCH(int, pair3V2);
    KevaruCoreRun run;
    run.start();
    // Set before the station, because the acquisition examined below is the one ordered when the
    // station is taken over.
    QCOMPARE(run.changePreferences([&](KevaruPreferences1_0_1& p) { p.set5sAnd45sPowerPairV2ToVb = voltageB; }).errorCode, 0);
    MeterStation station = unsavedStation("3-Wire, Network");
    station.meter.meterForm = 45;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station, cb); }).errorCode, 0);
    const MetAcquire acquire = run.probe.acquisitions.last();
    // The first pair's second voltage and the third pair's first are the same in both rows. The
    // preference changes nothing here but the third pair's second voltage.
    QCOMPARE(int(acquire.powerPair[0].v2), 1);
    QCOMPARE(int(acquire.powerPair[2].v1), 2);
    QCOMPARE(int(acquire.powerPair[2].v2), pair3V2);
}

void tst_KevaruSequence::pulseAlignAsksForTheWiring_data()
{
    QTest::addColumn<QString>("waveform");
    QTest::addColumn<double>("customerAmps");
    QTest::addColumn<QString>("prompt");
    // The two rows are opposites: customer load needs a current to be there, while the generator's
    // own current needs the customer's to be gone.
    QTest::newRow("customer load without current") << "CL" << 0.0
                                                   << "Connect the current cables, and enable customer load to meter";
    QTest::newRow("test current with the customer's flowing") << "FL" << 2.5
                                                              << "Bypass the CTs, connect current jumpers at test switch";
}

void tst_KevaruSequence::pulseAlignAsksForTheWiring()
{
    QFETCH(QString, waveform);
    QFETCH(double, customerAmps);
    QFETCH(QString, prompt);
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    // Several results go in before the request, so that the readings have settled when the wiring
    // is judged.
    run.feed(KevaruCoreRun::site(120, customerAmps), 5);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoPulseAlignModeReq(waveform, WfgSetup(), cb); }).errorCode, 0);
    KevaruStatus s = run.feed(KevaruCoreRun::site(120, customerAmps));
    QCOMPARE(s.userInputState, S::ZV_WAIT_FOR_BOOL_REPLY);
    QCOMPARE(s.userInputStateMsg, prompt);
    QCOMPARE(s.boolReplyButtons[0], QStringLiteral("CANCEL"));
    // The generator must not be ordered on while the wiring question is open.
    QVERIFY(run.probe.powerOns.isEmpty());
    // CANCEL leaves pulse align.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(false, cb); }).errorCode, 0);
    // The answer itself is just accepted; the mode is checked after one more tick.
    s = run.feed(KevaruCoreRun::site(120, customerAmps));
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
}

void tst_KevaruSequence::slewing_data()
{
    QTest::addColumn<double>("secondsPerPulse");
    QTest::addColumn<double>("fraction");
    // The slower the meter pulses, the larger the share of the wait that is slewed: 0.75 at 60
    // seconds a pulse, 0.6 at 30.
    QTest::newRow("60 s a pulse") << 60.0 << 0.75;
    QTest::newRow("30 s a pulse") << 30.0 << 0.6;
}

void tst_KevaruSequence::slewing()
{
    QFETCH(double, secondsPerPulse);
    QFETCH(double, fraction);
    QCOMPARE(M::slewFraction(secondsPerPulse), fraction);
    // 5 s a pulse would need 8 A; a class 2 meter caps it at 2 A, the
    // generator's 5 A limit at 5.
    QCOMPARE(M::slewCurrent(40.0, 2, 5.0), 2.0);
    // 40 seconds a pulse brought down to 5 asks for 40 / 5 = 8 A. With a class 20 meter the
    // generator's limit of 5 is the lower one and decides.
    QCOMPARE(M::slewCurrent(40.0, 20, 5.0), 5.0);
    // 10 / 5 = 2 A is below both limits and comes back unchanged.
    QCOMPARE(M::slewCurrent(10.0, 20, 5.0), 2.0);
}

void tst_KevaruSequence::accuracyTestGradesTheMeter()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    // No site voltage: the test asks, and CANCEL ends the sequence.
    run.feed(KevaruCoreRun::site(0, 0));
    QCOMPARE(run.ask([&](eLambda cb) {
        emit run.window->gotoSequenceModeReq(sequenceOf({meterTest(TestSetup::MeterAccuracy, "FL", "FL ACC")}), cb);
    }).errorCode, 0);
    KevaruStatus s = run.feed(KevaruCoreRun::site(0, 0));
    QCOMPARE(s.userInputStateMsg, QStringLiteral("No voltage detected. Connect the unit to the test switches"));
    QCOMPARE(s.boolReplyButtons[0], QStringLiteral("CANCEL"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(false, cb); }).errorCode, 0);
    s = run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
    // value() returns an empty result if nothing was filed, so a missing entry fails the
    // comparison instead of reading past the end.
    QCOMPARE(s.stationSequenceResults.meterSequenceResult.results.value(0).testError, QStringLiteral("3020: Skipped"));

    // With the site's voltage: power on, stabilise, count 10 pulses.
    run.feed(KevaruCoreRun::site(120, 0), 5);
    // Starts the second run from a generator that is off, so its power order and the report that
    // follows belong to this run.
    run.generatorReports(WfgSetup());
    QCOMPARE(run.ask([&](eLambda cb) {
        emit run.window->gotoSequenceModeReq(sequenceOf({meterTest(TestSetup::MeterAccuracy, "FL", "FL ACC")}), cb);
    }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 2);
    QCOMPARE(run.probe.powerOns.size(), 1);
    // Full load is the meter's own test amps.
    QCOMPARE(run.probe.powerOns[0].rmsIa, 2.5);
    run.generatorReports(run.probe.powerOns[0]);
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.core->currentSubState(), qint32(M::ATR_STABALIZING));
    // The test waits 75 results for the load to settle. At the 900 results a minute used further
    // down, that is 5 seconds.
    run.feed(KevaruCoreRun::site(120, 0), 75);
    QCOMPARE(run.core->currentSubState(), qint32(M::ATR_MEASURE));
    // The count is ended by pulses, with the target taken from the test's set-up.
    QCOMPARE(run.probe.acquisitions.last().pulses, 10);
    // The count is first seen running at 3 pulses, so that the next call reports a real end and
    // not a count that never began.
    run.feed(acquiring(), 4);
    // Ten pulses of 1.8 Wh make 18 Wh on the meter against 18.09 measured: (18 - 18.09) / 18.09 is
    // -0.4975 percent, which passes at a tolerance of 0.5.
    countEnds(run, 10, 18.09);
    run.feed(KevaruCoreRun::site(120, 0));
    s = run.status();
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
    const QVector<MeterTestResult>& results = s.stationSequenceResults.meterSequenceResult.results;
    // The cancelled first run stays as a skipped result and the graded one is added behind it, as
    // the station has not changed.
    QCOMPARE(results.size(), 2);
    const MeterTestResult& graded = results.last();
    QCOMPARE(graded.meterMeasured, 18.0);
    QVERIFY(std::fabs(graded.percentError - (-0.4975124)) < 1e-6);
    QVERIFY(graded.passed);
}

void tst_KevaruSequence::customerLoadCountTimesOutByItsOwnMeasure_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<double>("realWh");
    QTest::addColumn<double>("reactiveVarh");
    QTest::addColumn<int>("limit");
    // A minute of results, plus three pulses' worth at the energy per result.
    QTest::newRow("varh test: its own energy") << int(TestSetup::VARh) << 1000.0 << 0.054 << 900 + 100;
    // Without energy there is no pulse time to estimate, so just the minute is left and no
    // division by zero decides the limit.
    QTest::newRow("no energy yet: a minute") << int(TestSetup::Wh) << 0.0 << 0.0 << 900;
}

void tst_KevaruSequence::customerLoadCountTimesOutByItsOwnMeasure()
{
    QFETCH(int, measure);
    QFETCH(double, realWh);
    QFETCH(double, reactiveVarh);
    QFETCH(int, limit);
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    MetFdResults load = KevaruCoreRun::site(120, 2.5);
    for (MetFdPower& p : load.powerInst) {
        // The row gives the energy of one result for the three phases together, so each gets a
        // third.
        p.realEnergy = realWh / 3;
        p.reactiveEnergy = reactiveVarh / 3;
    }
    load.acquiring = true;
    run.feed(load, 5);
    TestSetup setup = meterTest(TestSetup::MeterAccuracy, "CL", "CL ACC");
    setup.mtMeasureType = TestSetup::MeasureType(measure);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({setup}), cb); }).errorCode, 0);
    // Waits for the measuring state instead of assuming a tick count, but gives up after five; the
    // check behind the loop then reports it.
    for (int i = 0; i < 5 && run.core->currentSubState() != M::ATR_MEASURE; ++i)
        run.feed(load);
    QCOMPARE(run.core->currentSubState(), qint32(M::ATR_MEASURE));
    // Pins the limit to a single result: one short of it there is no prompt, and the next one
    // raises it. For the varh row that is 999 and 1000.
    run.ticks(load, limit - 1);
    QCOMPARE(run.status().userInputState, S::ZV_WAIT_NONE);
    run.ticks(load, 1);
    const KevaruStatus s = run.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_FOR_BOOL_REPLY);
    QVERIFY(s.userInputStateMsg.startsWith(QStringLiteral("Unable to detect a pulse.")));
}

void tst_KevaruSequence::timedRegisterTest()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({timedRegister("FL REG")}), cb); })
                 .errorCode,
             0);
    // 2000 kWh before, 2000.5 kWh after, 502 Wh measured.
    finishTimedRegister(run);
    // 2000.5 - 2000 kWh is 0.5 kWh, or 500 Wh, against 502 measured: -2 / 502 is -0.3984 percent.
    const MeterTestResult r = run.status().stationSequenceResults.meterSequenceResult.results.value(0);
    QCOMPARE(r.meterMeasured, 500.0);
    QVERIFY(std::fabs(r.percentError - (-0.398406)) < 1e-5);
    QVERIFY(r.passed);
}

void tst_KevaruSequence::driveTestGoesStraightOnWithTheGeneratorOn()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    TestSetup drive = meterTest(TestSetup::MeterDrive, "FL", "DRIVE");
    // A drive test ends by time, so its acquisition asks for 30 seconds and 0 pulses.
    drive.mtTargetSeconds = 30;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({drive, timedRegister("NEXT")}), cb); })
                 .errorCode,
             0);
    run.feed(KevaruCoreRun::site(120, 0), 2);
    QCOMPARE(run.probe.powerOns.size(), 1);
    run.generatorReports(run.probe.powerOns.last());
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.probe.acquisitions.last().seconds, 30);
    QCOMPARE(run.probe.acquisitions.last().pulses, 0);
    // Both counts are taken while the drive test is measuring. Comparing them after its end shows
    // that moving on gave the unit no further order of either kind.
    const int acquisitions = run.probe.acquisitions.size();
    const int powerOffs = run.probe.powerOffs;
    MetFdResults counting = KevaruCoreRun::site(120, 0);
    counting.acquiring = true;
    run.feed(counting, 3);
    // No pulses, 90 Wh and 30 seconds: the drive test passes for having run its time, whatever the
    // meter did.
    countEnds(run, 0, 90, 30);
    const KevaruStatus s = run.status();
    const MeterTestResult r = s.stationSequenceResults.meterSequenceResult.results.value(0);
    QCOMPARE(r.tag, QStringLiteral("DRIVE"));
    QVERIFY(r.passed);
    QCOMPARE(r.seconds, 30.0);
    // The next test at once: no pause, no power-off, no new acquisition.
    QCOMPARE(s.activeTestSetup.mtTag, QStringLiteral("NEXT"));
    QCOMPARE(s.userInputState, S::ZV_WAIT_NONE);
    QCOMPARE(run.probe.powerOffs, powerOffs);
    QCOMPARE(run.probe.acquisitions.size(), acquisitions);
}

void tst_KevaruSequence::energyDeliveryEndsAtTheTargetsMagnitude()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    TestSetup setup = meterTest(TestSetup::MeterEnergyDelivery, "RFL", "REVERSE");
    // The target is entered without a sign, while the measured energy falls below zero.
    setup.mtTargetEnergyDeliver = 500; // reverse flow: the energy delivered is negative
    const ErrorCodeString started = run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({setup}), cb); });
    QVERIFY2(started.errorCode == 0, qPrintable(started.toString()));
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(2000.0, cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 2);
    run.generatorReports(run.probe.powerOns.last());
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.core->currentSubState(), qint32(M::TED_INTERVAL));
    // Each call sets the total delivered so far, not a further amount, and gives the procedure one
    // tick to act on it.
    const auto delivered = [&](double wh) {
        MetTdResults td;
        td.chanSum.resize(10);
        td.powerSum[0].realEnergy = wh;
        run.td(td);
        run.feed(KevaruCoreRun::site(120, 0));
    };
    // 499.9 is still short of 500, so the interval goes on; at exactly 500 in magnitude it ends.
    // Comparing the signed value with the target would never end it.
    delivered(-499.9);
    QCOMPARE(run.core->currentSubState(), qint32(M::TED_INTERVAL));
    delivered(-500);
    QCOMPARE(run.core->currentSubState(), qint32(M::TED_INTERVAL_SETTLE));
    // The settling state lasts until the generator is seen to be off; the closing reading is asked
    // for after that, when the register no longer moves.
    run.generatorReports(WfgSetup());
    KevaruStatus s = run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(s.userInputStateMsg, QStringLiteral("After Test Reading: Enter meter kWh (kilo-watt hours)"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(2000.5, cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0));
    const MeterTestResult r = run.status().stationSequenceResults.meterSequenceResult.results.value(0);
    // The result keeps the sign of the energy, but the register's rise of 500 Wh is compared by
    // magnitude. A signed comparison would give a large error instead of 0.
    QCOMPARE(r.energyDelivered, -500.0);
    QCOMPARE(r.meterMeasured, 500.0);
    QCOMPARE(r.percentError, 0.0);
    QVERIFY(r.passed);
}

void tst_KevaruSequence::demandTest_data()
{
    QTest::addColumn<double>("reading");
    QTest::addColumn<double>("error");
    QTest::newRow("0.72 kW") << 0.72 << 0.0;
    // 700 W read against 720 W expected: -20 / 720 is -2.7778 percent.
    QTest::newRow("0.7 kW") << 0.7 << -2.777778;
}

void tst_KevaruSequence::demandTest()
{
    QFETCH(double, reading);
    QFETCH(double, error);
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    TestSetup setup = meterTest(TestSetup::MeterDemand, "FL", "DMD");
    // The generator runs for the 180 seconds of the subinterval, while the demand is averaged over
    // the full 900.
    setup.mtTargetSubIntervalSeconds = 180;
    setup.mtTargetIntervalSeconds = 900;
    setup.mtTolerance = 5;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({setup}), cb); }).errorCode, 0);
    KevaruStatus s = run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Reset the meter's demand register"));
    // The test holds here until the operator confirms the register reset; the generator is ordered
    // on after that.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->infoPopupClosed(cb); }).errorCode, 0);
    // 3.6 kW for 180 s: 180 Wh, 720 W over the 900 s interval.
    s = runInterval(run, 180, 180);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Enter the meter's demand register (kW)"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(reading, cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0));
    const MeterTestResult r = run.status().stationSequenceResults.meterSequenceResult.results.value(0);
    // 180 Wh spread over 900 seconds, a quarter of an hour, is 180 / 0.25 = 720 W. The register is
    // read in kW, so 0.72 matches it exactly.
    QCOMPARE(r.intervalMeasured, 720.0);
    QVERIFY2(std::fabs(r.percentError - error) < 1e-5, qPrintable(QString::number(r.percentError)));
}

void tst_KevaruSequence::clockSyncedDemandStartsAtTheQuarterHour()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    // Halfway through a quarter hour, so the test has to wait: the next boundary is 10:15.
    run.setWall(QDateTime(QDate(2026, 3, 2), QTime(10, 7, 30), Qt::LocalTime));
    run.feed(KevaruCoreRun::site(120, 0), 5);
    run.onCore([&] { run.core->newGpsData(run.wall.toUTC(), 45, -73); });
    TestSetup setup = meterTest(TestSetup::MeterDemand, "FL", "DMD SYNC");
    setup.mtSyncToClock = true;
    // Deliberately not a quarter hour. Synchronising to the clock replaces it with 900 seconds, as
    // the checks at the end show.
    setup.mtTargetIntervalSeconds = 300;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequenceOf({setup}), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 2);
    run.generatorReports(run.probe.powerOns.last());
    // The generator is already on while the test waits, so the load is steady when the interval
    // begins.
    run.feed(KevaruCoreRun::site(120, 0), 2);
    QCOMPARE(run.core->currentSubState(), qint32(M::TED_WAIT_FOR_15MIN_INTERVAL));
    // One second before the boundary the result still says it is waiting; a second later, at
    // 10:15:00, the interval starts on that very tick.
    run.setWall(QDateTime(QDate(2026, 3, 2), QTime(10, 14, 59), Qt::LocalTime));
    run.feed(KevaruCoreRun::site(120, 0));
    QVERIFY(run.probe.last().activeTestResult.castAsMeterTestResult().waitingFor15MinInterval);
    run.setWall(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 0), Qt::LocalTime));
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.core->currentSubState(), qint32(M::TED_INTERVAL));
    // A full quarter hour is ordered, not the 300 seconds entered.
    QCOMPARE(run.probe.acquisitions.last().seconds, 900);
    const MeterTestResult r = run.probe.last().activeTestResult.castAsMeterTestResult();
    QCOMPARE(r.targetIntervalSeconds, 900.0);
    QVERIFY(!r.waitingFor15MinInterval);
}

void tst_KevaruSequence::pauseOrDelayBetweenTests_data()
{
    QTest::addColumn<qint32>("delay");
    QTest::addColumn<int>("waitState");
    // A delay of -1 means there is none: the sequence stands still until the operator presses
    // CONTINUE.
    QTest::newRow("no delay: paused until CONTINUE") << -1 << int(S::ZV_WAIT_PAUSED);
    // Here the wait would end by itself, and CONTINUE cuts it short. The prompt's text is the same
    // in both cases, so the wait state is what tells them apart.
    QTest::newRow("5 s: an early CONTINUE starts at once") << 5 << int(S::ZV_WAIT_DELAY);
}

void tst_KevaruSequence::pauseOrDelayBetweenTests()
{
    QFETCH(qint32, delay);
    QFETCH(int, waitState);
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.changePreferences([&](KevaruPreferences1_0_1& p) { p.delayBetweenTests = delay; }).errorCode, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    QCOMPARE(run.ask([&](eLambda cb) {
        emit run.window->gotoSequenceModeReq(sequenceOf({timedRegister("FIRST"), timedRegister("SECOND")}), cb);
    }).errorCode, 0);
    finishTimedRegister(run);
    // Extra ticks after the first result show that the wait holds and is not passed through.
    run.feed(KevaruCoreRun::site(120, 0), 3);
    KevaruStatus s = run.status();
    QCOMPARE(int(s.userInputState), waitState);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Press CONTINUE to start the next test"));
    QCOMPARE(s.stationSequenceResults.meterSequenceResult.results.size(), 1);
    QCOMPARE(s.activeTestSetup.testIndex, 0); // nothing starts while it waits
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->continuePressed(cb); }).errorCode, 0);
    s = run.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_NONE);
    QCOMPARE(s.activeTestSetup.testIndex, 1);
    QCOMPARE(s.activeTestSetup.mtTag, QStringLiteral("SECOND"));
    // The first press used up the wait. A second one is refused, so a double press cannot skip
    // into or over the running test.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->continuePressed(cb); }),
             ErrorCodeString(ERR_UNEXPECTED_RESPONSE, "Not expecting continue signal"));
}

void tst_KevaruSequence::redoRunsOneFinishedTest()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    QCOMPARE(run.ask([&](eLambda cb) {
        emit run.window->gotoSequenceModeReq(sequenceOf({timedRegister("FIRST"), timedRegister("SECOND")}), cb);
    }).errorCode, 0);
    // The first argument picks the test by its index. The second test has not run yet, and redoing
    // it now would have it in the queue twice.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->redoTestReq(1, 0, 0, 0, cb); }),
             ErrorCodeString(ERR_BAD_DATA, "Cannot redo test while it is still in queue!"));
    // Leaving for idle files both tests as skipped, which makes them finished and open to a redo.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoIdleModeReq(cb); }).errorCode, 0);
    KevaruStatus s = run.status();
    QCOMPARE(s.stationSequenceResults.meterSequenceResult.results.value(1).testError, QStringLiteral("3020: Skipped"));
    // Index 7 has no test behind it; the request is refused and the unit stays idle.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->redoTestReq(7, 0, 0, 0, cb); }),
             ErrorCodeString(ERR_BAD_DATA, "Unknown test!"));

    // From idle the second test runs alone, replaces its skipped result and
    // the unit returns to idle.
    run.generatorReports(WfgSetup());
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->redoTestReq(1, 0, 0, 0, cb); }).errorCode, 0);
    s = run.status();
    QCOMPARE(s.operatingMode, S::ZV_MODE_SEQUENCE);
    QCOMPARE(s.activeTestSetup.mtTag, QStringLiteral("SECOND"));
    // The redo will change the results, so they count as unsaved from its start.
    QVERIFY(!s.resultsSaved);
    // The redone test is the active one and nothing waits behind it, which is why the unit returns
    // to idle afterwards.
    QVERIFY(run.core->queue().isEmpty());
    finishTimedRegister(run);
    s = run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
    const QVector<MeterTestResult>& results = s.stationSequenceResults.meterSequenceResult.results;
    // Still two: the new result takes the place of the skipped one instead of being appended, and
    // the first test's stays skipped.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].testError, QStringLiteral("3020: Skipped"));
    QCOMPARE(results[1].tag, QStringLiteral("SECOND"));
    // The old "Skipped" must not survive in the replaced result, or a test that did run would
    // still look skipped.
    QCOMPARE(results[1].testError, QString());
    QVERIFY(std::fabs(results[1].percentError - (-0.398406)) < 1e-5);
}

void tst_KevaruSequence::postTestNotes()
{
    KevaruCoreRun run;
    run.start();
    // The notes are asked for just when this preference is on, so it is set before the first
    // sequence ends.
    QCOMPARE(run.changePreferences([&](KevaruPreferences1_0_1& p) { p.captureTestNotes = true; }).errorCode, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    run.feed(KevaruCoreRun::site(120, 0), 5);
    // The second sequence on the station adds to its results; its empty
    // note leaves the first one's.
    for (const QString& note : {QStringLiteral("Seal replaced"), QString()}) {
        QCOMPARE(run.ask([&](eLambda cb) {
            emit run.window->gotoSequenceModeReq(sequenceOf({timedRegister("ONLY")}), cb);
        }).errorCode, 0);
        finishTimedRegister(run);
        const KevaruStatus s = run.status();
        // The sequence is over and the unit idle before the notes are asked for, so this prompt
        // belongs to no running test.
        QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
        QCOMPARE(s.userInputState, S::ZV_WAIT_FOR_STRING_REPLY);
        QCOMPARE(s.userInputStateMsg, QStringLiteral("Enter the Post test notes."));
        QCOMPARE(run.ask([&](eLambda cb) { emit run.window->textInputPopupClosed(note, cb); }).errorCode, 0);
        // Holds in both rounds: the first stores the text, and the empty answer of the second does
        // not wipe it.
        QCOMPARE(run.status().stationSequenceResults.postTestNotes, QStringLiteral("Seal replaced"));
    }
}

void tst_KevaruSequence::secondSequenceOnAnUnsavedStationKeepsTheResults()
{
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    // Starts a one-test sequence and leaves it at once, which files a skipped result under the tag
    // without any measurement.
    const auto runAndCancel = [&](const QString& tag) {
        QCOMPARE(run.ask([&](eLambda cb) {
            emit run.window->gotoSequenceModeReq(sequenceOf({meterTest(TestSetup::MeterAccuracy, "FL", tag)}), cb);
        }).errorCode, 0);
        QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoIdleModeReq(cb); }).errorCode, 0);
    };
    runAndCancel("FIRST");
    runAndCancel("SECOND");
    const KevaruStatus s = run.status();
    const QVector<MeterTestResult>& results = s.stationSequenceResults.meterSequenceResult.results;
    // The station has key 0, so it cannot be recognised by a stored record; the second sequence
    // must still add to the first one's results and not replace them.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].tag, QStringLiteral("FIRST"));
    QCOMPARE(results[1].tag, QStringLiteral("SECOND"));
    // Indices go on across sequences: the second sequence's only test gets 1, not 0, and its
    // set-up joins the first one's. Redo and removal find tests by this index.
    QCOMPARE(results[1].testIndex, 1);
    QCOMPARE(s.sequence.setups.size(), 2);
}

void tst_KevaruSequence::savingStoresTheStationAndKeepsItsKeys()
{
    KevaruCoreRun run;
    // Comes before the start, so that the core finds a configured unit when it comes up.
    run.seedUnit();
    run.start(true);
    run.generatorReports(WfgSetup());
    // The unit's serial, which the results carry, comes with its calibration.
    run.onCore([&] { run.core->newMetEngineCal(SimKevaruPhysics::unitCalibration()); });
    // Without results there is nothing to save, and the request is refused before any station is
    // set.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->saveTestResultsReq(cb); }),
             ErrorCodeString(ERR_BAD_DATA, "Can't save an empty sequence result!"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(unsavedStation(), cb); }).errorCode, 0);
    // A meter test and a CT test on three phases, cancelled: their runs are
    // filed as skipped, and are results to save like any other.
    TestSetup ct;
    ct.testType = TestSetup::CtRatio;
    QCOMPARE(run.ask([&](eLambda cb) {
        emit run.window->gotoSequenceModeReq(sequenceOf({meterTest(TestSetup::MeterAccuracy, "FL", "FL ACC"), ct}), cb);
    }).errorCode, 0);
    // Results still change while a sequence runs, so saving has to wait until the unit is idle.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->saveTestResultsReq(cb); }),
             ErrorCodeString(ERR_BUSY, "Device is busy! Cannot save sequence data while test is in progress."));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoIdleModeReq(cb); }).errorCode, 0);
    const ErrorCodeString saved = run.ask([&](eLambda cb) { emit run.window->saveTestResultsReq(cb); });
    QVERIFY2(saved.errorCode == 0, qPrintable(saved.toString()));
    const QString db = run.fixture.root.path("/home/root/Kevaru/Kevaru.db");
    // The sqlite3 program reads the file on its own, independent of the code that wrote it. If it
    // cannot run, the answer is an empty string and the comparison fails.
    const auto sql = [&](const QString& query) {
        QProcess shell;
        shell.start("sqlite3", {db, query});
        shell.waitForFinished(10000);
        return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    };
    const KevaruStatus s = run.status();
    // Read after the save, which gives the station its key: it went in with 0.
    const QString stationKey = QString::number(s.stationInfo.recordKey);
    // A station without a name gets one made from its new key, which keeps such names unique.
    // Site, meter and CTs follow the same pattern below.
    QCOMPARE(sql("SELECT meterStationId FROM MeterStation WHERE meterStationId LIKE 'TMP%'"), "TMPSTATION-" + stationKey);
    QCOMPARE(sql("SELECT count(*) FROM Site WHERE siteName = 'TMPSITE-' || recordKey"), QString("1"));
    QCOMPARE(sql("SELECT count(*) FROM Meter WHERE meterSerial = 'TMPMTR-' || recordKey"), QString("1"));
    // Splits each serial into its first seven characters and the rest, and lists a CT only if the
    // rest is its own key. The prefixes then name phases A to C.
    QCOMPARE(sql("SELECT group_concat(prefix) FROM (SELECT substr(ctSerial, 1, 7) AS prefix FROM Ct "
                 "WHERE ctSerial = substr(ctSerial, 1, 7) || recordKey ORDER BY 1)"),
             QString("TMPCTA-,TMPCTB-,TMPCTC-"));
    const QString resultKey = QString::number(s.stationSequenceResults.recordKey);
    // Both tables use the same key for one set of results, so the meter's part and the station's
    // part are found together.
    QCOMPARE(sql("SELECT recordKey FROM MeterSequenceResult"), resultKey);
    QCOMPARE(sql("SELECT recordKey FROM MeterStationSequenceResult"), resultKey);
    // UNION ALL keeps equal keys from different tables, so the number of keys is the number of
    // rows. Sorting makes the text comparable between two saves.
    const QString keysQuery = "SELECT group_concat(recordKey) FROM (SELECT recordKey FROM MeterTestResult UNION ALL "
                              "SELECT recordKey FROM CtSequenceResult UNION ALL SELECT recordKey FROM CtTestResult "
                              "ORDER BY 1)";
    const QString keys = sql(keysQuery);
    // One meter test, three CT phases and one CT test result in each of them: 1 + 3 + 3 = 7.
    QCOMPARE(keys.split(',').size(), 7);
    QVERIFY(s.resultsSaved);
    // A second save keeps every key and stores no second station.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->saveTestResultsReq(cb); }).errorCode, 0);
    QCOMPARE(sql("SELECT count(*) FROM MeterStation WHERE meterStationId LIKE 'TMP%'"), QString("1"));
    // The same text as before means that the rows were updated in place: new rows would lengthen
    // the list and replaced ones could change the keys.
    QCOMPARE(sql(keysQuery), keys);
    QCOMPARE(run.status().stationInfo.recordKey, s.stationInfo.recordKey);
    // Removing a run twice.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->removeTestResultFromSequenceResultReq(1, 0, cb); }).errorCode, 0);
    // The first request has already taken the result out, so the same one now finds nothing and is
    // refused instead of removing a neighbour.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->removeTestResultFromSequenceResultReq(1, 0, cb); }),
             ErrorCodeString(ERR_INTERNAL, "Failed to find result in status"));
}

ORVANE_TEST_MAIN(tst_KevaruSequence)
#include "tst_KevaruSequence.moc"
