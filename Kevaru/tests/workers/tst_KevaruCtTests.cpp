/*
 * Runs the core against a simulated site and checks its CT tests: ratio, burden, admittance and
 * demagnetization, plus the refusal of bad changes to results. A scenario sets the errors, load
 * and admittance of the simulated CT, a station is built from that scenario, and CtRun sends both
 * through the window's requests as a user would. A test then waits until phase A has a result or a
 * prompt is open, answers the prompt if there is one, and compares the result with what the
 * scenario was set to deliver. Each test function builds its own run, so no state passes between
 * them.
 */
#include "helpers/SiteRun.h"
#include "helpers/TestRegistry.h"

#include "sim/SimKevaruPhysics.h"
#include "workers/CtTestProcedures.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
using S = KevaruStatus;
using C = CtTestProcedures;

constexpr double rcfAtNoBurden = 1.003;
constexpr double minutesAtNoBurden = 10;
// In percent of ratio error per ohm: 0.35 ohm takes the error from -0.299 % to -0.439 %, so the
// RCF goes from 1.003 to about 1.00441.
constexpr double rcfPercentPerOhm = 0.4;  // the CT reads lower as burden grows
// At 0.35 ohm the phase error is 10 + 20 * 0.35 = 17 minutes.
constexpr double minutesPerOhm = 20;

// A 200:5 CT on phase A with 100 A on its primary: RCF 1.003 and +10
// minutes as found, both growing with the burden in its loop.
SimKevaruScenario ctSite()
{
    SimKevaruScenario s;
    SimKevaruScenario::Ct& ct = s.cts[0];
    // RCF is true over nominal secondary current, so the error is its inverse less one: 1 / 1.003
    // - 1 = -0.299 %. simulatedRcf() undoes exactly this, and the two must change together.
    ct.ratioErrorPercent = (1 / rcfAtNoBurden - 1) * 100;
    // The scenario holds degrees while the constants are in minutes; a positive value makes the
    // secondary lead.
    ct.phaseErrorDegrees = minutesAtNoBurden / 60;
    // Negative because added burden lowers the secondary current, which raises the RCF.
    ct.ratioErrorPercentPerOhm = -rcfPercentPerOhm;
    ct.phaseErrorDegreesPerOhm = minutesPerOhm / 60;
    // The secondary current with no added burden: 100 A through 200:5 is 2.5 A nominal, less 0.299
    // %, which is 2.4925 A. It has to follow the ratio error set above, or the primary would no
    // longer be 100 A.
    s.currents[0].rms = 100.0 / 40 * (1 + ct.ratioErrorPercent / 100);
    return s;
}

// What the simulated CT delivers at a burden, as the test should read it.
double simulatedRcf(const SimKevaruScenario& s, double ohms)
{
    const SimKevaruScenario::Ct& ct = s.cts[0];
    return 1 / (1 + (ct.ratioErrorPercent + ct.ratioErrorPercentPerOhm * ohms) / 100);
}
double simulatedMinutes(const SimKevaruScenario& s, double ohms)
{
    const SimKevaruScenario::Ct& ct = s.cts[0];
    return (ct.phaseErrorDegrees + ct.phaseErrorDegreesPerOhm * ohms) * 60;
}

// The default of 0.35 ohm gives six burden steps. Only the first ratio row of each CT gets the
// maximum, so a test that adds rows copies or sets it itself.
MeterStation ctStation(const SimKevaruScenario& scenario, double maxTestBurden = 0.35)
{
    MeterStation s = SimKevaruSeed::station(scenario);
    for (Ct& ct : s.ct)
        ct.ctRatios[0].maxTestBurden = maxTestBurden;
    return s;
}

// One setup with one iteration, so the first entry filed for a phase is the only one the test has
// to look at.
Sequence ctSequence(TestSetup::TestType type)
{
    TestSetup setup;
    setup.testType = type;
    setup.testIterations = 1;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("CT check");
    sequence.setups << setup;
    return sequence;
}

// Text for failed checks: when a wait ends on an unexpected prompt, the message shows which one it
// was.
QString promptOf(const KevaruStatus& s)
{
    return QStringLiteral("%1 '%2'").arg(s.userInputState).arg(s.userInputStateMsg);
}

// Drives one sequence on the simulated site. Calibration and probes are put in place by the
// constructor, before start() sends the station and then the sequence.
class CtRun : public SiteRun
{
public:
    explicit CtRun(const SimKevaruScenario& scenario) : SiteRun(scenario)
    {
        adoptGeneratorCalibration();
        announceProbes(scenario);
    }
    ErrorCodeString start(const MeterStation& station, TestSetup::TestType type)
    {
        // The station goes first because the sequence runs on it. A refused station ends the start
        // here, and the caller gets that error instead of a later one from the sequence.
        const ErrorCodeString set = run.ask([&](eLambda cb) { emit run.window->setStationReq(station, cb); });
        if (set.errorCode != ERR_NONE) {
            qWarning() << set.toString();
            return set;
        }
        run_(1);
        return run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(ctSequence(type), cb); });
    }
    // Runs until phase A's result is filed or a prompt is open.
    bool untilPhaseAOrPrompt(double seconds)
    {
        // True means either of the two happened, so callers still check which. A result already
        // filed ends the wait at once, which is why a wait for phase B needs its own condition.
        return runUntil(
            [&] {
                const KevaruStatus s = status();
                return !s.stationSequenceResults.ctSequenceResult[0].results.isEmpty()
                       || s.userInputState != S::ZV_WAIT_NONE;
            },
            seconds);
    }
    ErrorCodeString answer(bool yes)
    {
        return run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(yes, cb); });
    }
    // With nothing filed, value(0) gives a default result and not an assertion, so check that the
    // list is filled where the difference matters.
    CtTestResult phaseA() { return status().stationSequenceResults.ctSequenceResult[0].results.value(0); }
};
}

// The in-service CT tests on the simulated site: a CT whose errors grow
// with the burden the CT board adds to its loop, probes on the primaries.
class tst_KevaruCtTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the function with the _data suffix first and then runs its partner once for
    // each row.
    void burdenStepsListTheTableUpToTheMaximum_data();
    void burdenStepsListTheTableUpToTheMaximum();
    void accuracyFigureFollowsTheCorrectionFactor();
    void ratioAndBurdenMeasuresTheCtAtEachStep();
    void unknownPrimaryIsWrittenToTheRatioTheTestReads();
    void coilWrappedTwiceIsAskedOnce();
    void asFoundOnlyBurdenTestIsGraded();
    void changesToResultsAreChecked_data();
    void changesToResultsAreChecked();
    void admittanceReadsTheLoop_data();
    void admittanceReadsTheLoop();
    void bypassedCtIsReported();
    void ctCurrentAtPowerFrequencyIsAsked();
    void eachAdmittanceTestAsksAgain();
    void demagnetisesAtTheMaximumBurden();
};

void tst_KevaruCtTests::burdenStepsListTheTableUpToTheMaximum_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QVector<double>>("steps");
    // The list starts at 0, the CT as found, and includes the maximum itself when the table holds
    // it. The steps are not evenly spaced.
    QTest::newRow("0.35 ohm") << 0.35 << QVector<double>{0, 0.05, 0.1, 0.15, 0.2, 0.35};
    // 0.04 lies under the first added burden of 0.05, so only the as-found step is left.
    // asFoundOnlyBurdenTestIsGraded() relies on this.
    QTest::newRow("below the first step") << 0.04 << QVector<double>{0};
    QTest::newRow("none") << 0.0 << QVector<double>{0};
    QTest::newRow("all") << 8.0 << BurdenController::burdensList;
}

void tst_KevaruCtTests::burdenStepsListTheTableUpToTheMaximum()
{
    QFETCH(double, maximum);
    QFETCH(QVector<double>, steps);
    QCOMPARE(C::burdenSteps(maximum), steps);
}

void tst_KevaruCtTests::accuracyFigureFollowsTheCorrectionFactor()
{
    // Phases as the engine reports them, positive lagging. A secondary
    // leading by 26 minutes (-26') raises the correction factor by 1 %:
    // RCF 0.99 gives TCF 1.0, so the ratio error decides.
    QVERIFY(std::abs(C::accuracyFigure(0.99, -26.0 / 60) - 1.0) < 1e-9);
    // Lagging by 26 minutes: TCF 0.98.
    QVERIFY(std::abs(C::accuracyFigure(0.99, 26.0 / 60) - 2.0) < 1e-9);
    // A maximum of 0 stands for no limit given and yields 8 ohm; a set maximum is used as it is.
    QCOMPARE(C::demagBurden(0), 8.0);
    QCOMPARE(C::demagBurden(0.5), 0.5);
    // The difference is wrapped into -180 up to but not including 180: 10 - 350 = -340 becomes 20,
    // and half a turn comes out as -180.
    QCOMPARE(C::deltaPhase(10, 350), 20.0);
    QCOMPARE(C::deltaPhase(0, 180), -180.0);
}

void tst_KevaruCtTests::ratioAndBurdenMeasuresTheCtAtEachStep()
{
    const SimKevaruScenario scenario = ctSite();
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario), TestSetup::CtRatioAndBurden).errorCode, 0);
    QVERIFY2(site.untilPhaseAOrPrompt(60), qPrintable(promptOf(site.status())));
    const KevaruStatus s = site.status();
    // The wait also ends on a prompt, so the filed result is checked separately before it is read.
    QVERIFY2(!s.stationSequenceResults.ctSequenceResult[0].results.isEmpty(), qPrintable(promptOf(s)));
    const CtTestResult r = site.phaseA();
    QCOMPARE(r.burdenAndRatioMeasurements.size(), 6);
    const QVector<double> burdens{0, 0.05, 0.1, 0.15, 0.2, 0.35};
    for (int k = 0; k < 6; ++k) {
        const CtBurdenAndRatioMeasurement& m = r.burdenAndRatioMeasurements[k];
        const double ohms = burdens[k];
        QCOMPARE(m.targetBurden, ohms);
        const double rcf = simulatedRcf(scenario, ohms);
        const double minutes = simulatedMinutes(scenario, ohms);
        // Adjacent steps of 0.05 ohm differ by about 2e-4 in RCF and by 1 minute in phase. The
        // limits of 1e-4 and 0.5 minutes are therefore tight enough to catch a reading taken at
        // the neighbouring burden.
        QVERIFY2(std::abs(m.rcf / rcf - 1) < 1e-4,
                 qPrintable(QStringLiteral("%1 ohm: RCF %2, CT %3").arg(ohms).arg(m.rcf, 0, 'f', 6).arg(rcf, 0, 'f', 6)));
        // The simulated secondary leads: the engine reports it as a
        // negative difference.
        QVERIFY2(std::abs(m.deltaPhase * 60 + minutes) < 0.5,
                 qPrintable(QStringLiteral("%1 ohm: %2', CT %3'").arg(ohms).arg(m.deltaPhase * 60).arg(minutes)));
        // The primary stays at 100 A, so the secondary falls as the RCF rises: 2.4925 A as found
        // and about 2.4890 A at 0.35 ohm.
        QVERIFY(std::abs(m.secCurrent - 100.0 / 40 / rcf) < 1e-3);
    }
    // 0.3 class: 0.3 % at full current; the figure as found is the TCF's.
    QVERIFY(std::abs(r.burdenAndRatioMeasurements[0].computedAccClass
                     - C::accuracyFigure(simulatedRcf(scenario, 0), -minutesAtNoBurden / 60))
            < 0.01);
    QCOMPARE(r.probeModel, QStringLiteral("R57-1946"));
    // Released: customer state, burden circuit off.
    const auto ct = site.rig.unit.unit->ctBoard();
    QVERIFY(!ct->bit(CtBoardFpga::controlReg, CtBoardFpga::BurdenBit));
    QCOMPARE(ct->writable(CtBoardFpga::relayABReg) & 0x7, 0);
}

void tst_KevaruCtTests::unknownPrimaryIsWrittenToTheRatioTheTestReads()
{
    const SimKevaruScenario scenario = ctSite();
    CtRun site(scenario);
    MeterStation station = ctStation(scenario);
    // The default ratio (index 0) is the second row; the first row is a
    // 400:5 tap the estimate must not touch.
    Ct& ct = station.ct[0];
    // The copy keeps the remaining fields of the row valid, including the maximum burden. After
    // the prepend, position and ctRatioIndex disagree: position 0 holds index 1 and position 1
    // holds index 0, so code that mixes them up writes to the wrong row.
    CtRatio tap = ct.ctRatios[0];
    tap.ctRatioIndex = 1;
    tap.priNoml = 400;
    ct.ctRatios[0].priNoml = 0;
    ct.ctRatios.prepend(tap);
    QCOMPARE(site.start(station, TestSetup::CtRatio).errorCode, 0);
    QVERIFY(site.untilPhaseAOrPrompt(10));
    KevaruStatus s = site.status();
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Measuring an unknown primary, is the coil wrapped 2x?"));
    QCOMPARE(s.boolReplyButtons[0], QStringLiteral("NO (1X)"));
    QCOMPARE(s.boolReplyButtons[1], QStringLiteral("YES (2X)"));
    QCOMPARE(site.answer(false).errorCode, 0);
    QVERIFY2(site.untilPhaseAOrPrompt(30), qPrintable(promptOf(site.status())));
    s = site.status();
    QVERIFY2(!s.stationSequenceResults.ctSequenceResult[0].results.isEmpty(), qPrintable(promptOf(s)));
    // The measured ratio is 100 / 2.4925 = 40.12, or 200.6:5, yet exactly 200 is stored. The CT's
    // own error must not end up in the nominal primary, or the RCF checked below would come out
    // near 1.
    QCOMPARE(s.stationInfo.ct[0].ctRatios[1].priNoml, 200.0);
    QCOMPARE(s.stationInfo.ct[0].ctRatios[0].priNoml, 400.0);
    QVERIFY(std::abs(site.phaseA().burdenAndRatioMeasurements.value(0).rcf - rcfAtNoBurden) < 1e-4);
}

void tst_KevaruCtTests::coilWrappedTwiceIsAskedOnce()
{
    SimKevaruScenario scenario = ctSite();
    // Two turns make the probe read 200 A for a primary of 100 A, which looks like twice the
    // nominal ratio.
    scenario.probes[0].turns = 2;
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario), TestSetup::CtRatio).errorCode, 0);
    const QString question = QStringLiteral("Detected twice the expected ratio! Is the coil wrapped 2x?");
    QVERIFY(site.untilPhaseAOrPrompt(20));
    QCOMPARE(site.status().userInputStateMsg, question);
    // Marks the end of the broadcasts recorded so far, so that the loop below looks only at those
    // that follow.
    const int before = site.run.probe.statuses.size();
    QCOMPARE(site.answer(true).errorCode, 0);
    QVERIFY2(site.untilPhaseAOrPrompt(20), qPrintable(promptOf(site.status())));
    QVERIFY2(!site.status().stationSequenceResults.ctSequenceResult[0].results.isEmpty(),
             qPrintable(promptOf(site.status())));
    for (int k = before; k < site.run.probe.statuses.size(); ++k)
        QVERIFY(site.run.probe.statuses[k].userInputStateMsg != question);
    // The RCF is back at 1.003 and not 2.006, so the answer was applied to the measurement.
    QVERIFY(std::abs(site.phaseA().burdenAndRatioMeasurements.value(0).rcf - rcfAtNoBurden) < 1e-4);
}

void tst_KevaruCtTests::asFoundOnlyBurdenTestIsGraded()
{
    const SimKevaruScenario scenario = ctSite();
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario, 0.04), TestSetup::CtBurden).errorCode, 0);
    QVERIFY2(site.untilPhaseAOrPrompt(20), qPrintable(promptOf(site.status())));
    const CtTestResult r = site.phaseA();
    QCOMPARE(r.burdenAndRatioMeasurements.size(), 1);
    QVERIFY(r.passed);
    QVERIFY(!site.rig.unit.unit->ctBoard()->bit(CtBoardFpga::controlReg, CtBoardFpga::BurdenBit));
}

void tst_KevaruCtTests::changesToResultsAreChecked_data()
{
    // Request 0 regrades a ratio and burden result, 1 changes an admittance result. The multiplier
    // is used only by request 0.
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("regrade phase 3") << 0 << 3 << 1.0 << int(ERR_BAD_DATA) << "Invalid phase";
    QTest::newRow("regrade odd multiplier")
        << 0 << 0 << 2.5 << int(ERR_BAD_DATA) << "Invalid accuracy class multiplier detected: 2.5";
    // Phase 0 and multiplier 2.0 are both accepted, so this row gets as far as the lookup of the
    // record, and a fresh run has none.
    QTest::newRow("regrade unknown") << 0 << 0 << 2.0 << int(ERR_BAD_DATA) << "Unknown record key!";
    QTest::newRow("admittance phase 3") << 1 << 3 << 0.0 << int(ERR_BAD_DATA) << "Invalid phase";
    QTest::newRow("admittance unknown") << 1 << 2 << 0.0 << int(ERR_BAD_DATA) << "Unknown record key!";
}

void tst_KevaruCtTests::changesToResultsAreChecked()
{
    QFETCH(int, request);
    QFETCH(int, phase);
    QFETCH(double, multiplier);
    QFETCH(int, code);
    QFETCH(QString, text);
    KevaruCoreRun run;
    run.start();
    const ErrorCodeString answer = run.ask([&](eLambda cb) {
        if (request == 0)
            emit run.window->passFailBurdenRatioTestResultReq(0, 0, quint8(phase), multiplier, cb);
        else
            emit run.window->passFailAdmittanceTestResultReq(0, 0, quint8(phase), false, cb);
    });
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, text);
    // A refused request must not leave the results marked as unsaved.
    QVERIFY(run.status().resultsSaved);
}

void tst_KevaruCtTests::admittanceReadsTheLoop_data()
{
    QTest::addColumn<double>("loadAmps");
    QTest::addColumn<double>("milliSiemens");
    QTest::newRow("no load, 50 mS") << 0.0 << 50.0;
    QTest::newRow("no load, 40 mS") << 0.0 << 40.0;
    // The customer's current and the tone together in the sampled current.
    QTest::newRow("default load, 40 mS") << 2.5 << 40.0;
}

void tst_KevaruCtTests::admittanceReadsTheLoop()
{
    QFETCH(double, loadAmps);
    QFETCH(double, milliSiemens);
    SimKevaruScenario scenario = ctSite();
    scenario.currents[0].rms = loadAmps;
    scenario.cts[0].admittanceMilliSiemens = milliSiemens;
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario), TestSetup::CtAdmittance).errorCode, 0);
    // Five 3-second acquisitions of the tone after one of the noise; a load
    // current is asked about first.
    QVERIFY2(site.untilPhaseAOrPrompt(40), qPrintable(promptOf(site.status())));
    // Mirrors the level at which the test asks about load current: the rows with 0 A must reach a
    // result without a prompt, the 2.5 A row must not.
    if (loadAmps > 0.5) {
        QCOMPARE(site.status().userInputStateMsg, QStringLiteral("CT current detected. wouid you like to continue?"));
        QCOMPARE(site.answer(true).errorCode, 0);
        QVERIFY2(site.untilPhaseAOrPrompt(40), qPrintable(promptOf(site.status())));
    }
    const KevaruStatus s = site.status();
    QVERIFY2(!s.stationSequenceResults.ctSequenceResult[0].results.isEmpty(), qPrintable(promptOf(s)));
    const CtTestResult r = site.phaseA();
    QVERIFY2(std::abs(r.millisiemens / milliSiemens - 1) < 0.005, qPrintable(QString::number(r.millisiemens, 'f', 3)));
    QVERIFY(r.passed);
    const int tones = int(std::count_if(site.run.probe.acquisitions.begin(), site.run.probe.acquisitions.end(),
                                        [](const MetAcquire& a) { return a.seconds == 3; }));
    // Five of the tone and one of the noise, with or without load; the question about current adds
    // no 3-second acquisition.
    QCOMPARE(tones, 6);
    QVERIFY(!site.rig.unit.unit->ctBoard()->bit(CtBoardFpga::controlReg, CtBoardFpga::AdmittanceBit));
}

void tst_KevaruCtTests::bypassedCtIsReported()
{
    SimKevaruScenario scenario = ctSite();
    // Without load the question about CT current stays away, so the first prompt is the one about
    // the bypass.
    scenario.currents[0].rms = 0;
    scenario.cts[0].bypassed = true;
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario), TestSetup::CtAdmittance).errorCode, 0);
    QVERIFY(site.untilPhaseAOrPrompt(40));
    const KevaruStatus s = site.status();
    QCOMPARE(s.userInputStateMsg, QStringLiteral("CT may be bypassed. Check the test switch and try again"));
    QCOMPARE(s.boolReplyButtons[1], QStringLiteral("CONTINUE"));
    // The reading is available in the active result while the prompt is open, but nothing is filed
    // until the user has chosen.
    QVERIFY(s.activeTestResult.castAsCtTestResult().millisiemens > 1000);
    QVERIFY(s.stationSequenceResults.ctSequenceResult[0].results.isEmpty());
}

void tst_KevaruCtTests::ctCurrentAtPowerFrequencyIsAsked()
{
    SimKevaruScenario scenario = ctSite();
    scenario.currents[0].rms = 0.6;
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario), TestSetup::CtAdmittance).errorCode, 0);
    QVERIFY(site.untilPhaseAOrPrompt(10));
    QCOMPARE(site.status().userInputStateMsg, QStringLiteral("CT current detected. wouid you like to continue?"));
    // CANCEL ends the sequence with the test skipped.
    QCOMPARE(site.answer(false).errorCode, 0);
    QVERIFY(site.runUntil([&] { return site.status().operatingMode == S::ZV_MODE_IDLE; }, 2));
    // A skipped test is still filed, with the error in place of a measurement.
    QCOMPARE(site.phaseA().testError, QStringLiteral("3020: Skipped"));
}

void tst_KevaruCtTests::eachAdmittanceTestAsksAgain()
{
    SimKevaruScenario scenario = ctSite();
    // All phases carry current, so phase B has a reason to ask as well.
    for (auto& current : scenario.currents)
        current.rms = 0.6;
    CtRun site(scenario);
    QCOMPARE(site.start(ctStation(scenario), TestSetup::CtAdmittance).errorCode, 0);
    const QString question = QStringLiteral("CT current detected. wouid you like to continue?");
    QVERIFY(site.untilPhaseAOrPrompt(10));
    QCOMPARE(site.status().userInputStateMsg, question);
    QCOMPARE(site.answer(true).errorCode, 0);
    // Phase A measures and is filed; phase B's test starts without phase A's
    // warning and asks in its turn.
    QVERIFY(site.runUntil(
        [&] {
            const KevaruStatus s = site.status();
            return s.userInputState != S::ZV_WAIT_NONE && s.activeTestResult.castAsCtTestResult().phase == 1;
        },
        60));
    QCOMPARE(site.status().userInputStateMsg, question);
    QCOMPARE(site.phaseA().testType, TestSetup::CtAdmittance);
    // This scenario leaves the admittance at its default of 50 mS.
    QVERIFY(std::abs(site.phaseA().millisiemens / 50 - 1) < 0.02);
}

void tst_KevaruCtTests::demagnetisesAtTheMaximumBurden()
{
    const SimKevaruScenario scenario = ctSite();
    CtRun site(scenario);
    QVector<qint32> afterTicks;
    KevaruCore* core = site.run.core;
    // A direct connection runs inside the emit, so the sub-state read is the one that was
    // broadcast; a queued call could see a later one. It is made before the start so that no
    // broadcast of the test is missed.
    QObject::connect(core, &KevaruCore::systemStatusChanged, core,
                     [&afterTicks, core] { afterTicks << core->currentSubState(); }, Qt::DirectConnection);
    // The station check refuses a maximum of 0 (demagBurden covers it).
    QCOMPARE(site.start(ctStation(scenario, 8.0), TestSetup::CtDemagnetization).errorCode, 0);
    // The burden ramps on its own timer, a code every 5 ms of real time.
    QVERIFY2(site.untilPhaseAOrPrompt(600), qPrintable(promptOf(site.status())));
    const CtTestResult r = site.phaseA();
    QVERIFY(r.passed);
    QVERIFY(r.measuredCurrent.size() > 75);
    // The ramp went up to the 8 ohm code and back to 0.
    quint8 highest = 0;
    // The register's present value shows only the end of the ramp, so the peak has to come from
    // the log of writes.
    for (const SimBoardFpga::Write& w : site.rig.unit.unit->ctBoard()->writes()) {
        if (w.reg == CtBoardFpga::rdac1Reg)
            highest = std::max(highest, w.value);
    }
    QCOMPARE(highest, BurdenController::defaultRdacs.last());
    QCOMPARE(site.rig.unit.unit->ctBoard()->writable(CtBoardFpga::rdac1Reg), quint8(0));
    // The hold at full burden lasts exactly 75 broadcasts. A change to its length has to change
    // this count and the limit on measuredCurrent above.
    QCOMPARE(int(std::count(afterTicks.begin(), afterTicks.end(), qint32(C::DMG_SIT))), 75);
}

// The test class is declared in a .cpp file, so the moc output has to be included here for
// Q_OBJECT to link.
ORVANE_TEST_MAIN(tst_KevaruCtTests)
#include "tst_KevaruCtTests.moc"
