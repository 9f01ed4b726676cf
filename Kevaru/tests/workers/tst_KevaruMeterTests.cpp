#include "Linux/ui/popups/u_PulseAlignCheck.h"
#include "helpers/TestRegistry.h"
#include "helpers/KevaruCoreRun.h"
#include "helpers/TestedEngine.h"
#include "helpers/UiArtefacts.h"
#include "helpers/SiteRun.h"
#include "helpers/WfgRig.h"

#include "workers/MeterTestProcedures.h"

#include <QCoreApplication>
#include <QTest>

#include <cmath>

namespace {
using S = KevaruStatus;
using M = MeterTestProcedures;

// A site with its voltages and no customer load: the tests drive the
// meter's current circuit from the generator.
SimKevaruScenario quietSite(bool voltage = true)
{
    SimKevaruScenario scenario;
    for (auto& current : scenario.currents)
        current.rms = 0;
    if (!voltage) {
        for (auto& v : scenario.voltages)
            v.rms = 0;
    }
    return scenario;
}

MeterStation station(int meterClass = 20)
{
    MeterStation s = SimKevaruSeed::station(SimKevaruScenario());
    s.recordKey = 0;
    s.meterStationId.clear();
    s.site.recordKey = 0;
    s.meter.recordKey = 0;
    s.meter.meterClass = meterClass;
    for (Ct& ct : s.ct) {
        ct.recordKey = 0;
        ct.ctRatios[0].ctKey = 0;
    }
    return s;
}

Sequence accuracyOf(const QString& waveform, qint32 pulses)
{
    TestSetup setup;
    setup.testType = TestSetup::MeterAccuracy;
    setup.wfgSetupName = waveform;
    setup.mtTag = waveform + QStringLiteral(" ACC");
    setup.mtTolerance = 0.5;
    setup.mtTargetPulses = pulses;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Site check");
    sequence.setups << setup;
    return sequence;
}
}

// The meter tests on the simulated site: the generator drives the meter
// under test, which registers +0.20 % and pulses every 1.8 Wh, and the
// metrology engine measures the same energy.
class tst_KevaruMeterTests : public QObject
{
    Q_OBJECT

private slots:
    void accuracyTestMeasuresTheMetersError();
    void samplesLostMakeTheTestInvalid_data();
    void samplesLostMakeTheTestInvalid();
    void slowTestSlewsToItsFirstPulse();
    void pulseAlignCountsThePulses();
    void noSiteVoltageAsksAndCancelCancels();
};

void tst_KevaruMeterTests::accuracyTestMeasuresTheMetersError()
{
    SiteRun site(quietSite());
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station(), cb); }).errorCode, 0);
    site.run_(2);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(accuracyOf("FL", 10), cb); }).errorCode, 0);
    QVERIFY(site.runUntil([&] { return run.core->currentSubState() == M::ATR_MEASURE; }, 30));
    QVERIFY(site.runUntil([&] { return run.status().operatingMode == S::ZV_MODE_IDLE; }, 120));
    const KevaruStatus s = run.status();
    const MeterTestResult r = s.stationSequenceResults.meterSequenceResult.results.value(0);
    QVERIFY2(r.testError.isEmpty(), qPrintable(r.testError + " / " + s.userInputStateMsg));
    QCOMPARE(r.meterMeasured, 18.0);
    QVERIFY2(std::fabs(r.percentError - 0.20) <= 0.02, qPrintable(QString::number(r.percentError, 'f', 4)));
    QVERIFY(r.passed);
}

void tst_KevaruMeterTests::samplesLostMakeTheTestInvalid_data()
{
    QTest::addColumn<qint32>("afterPulses");
    QTest::addColumn<bool>("valid");
    // Lost while the generator settles: the count has not begun.
    QTest::newRow("before the count") << -2 << true;
    QTest::newRow("before the first pulse") << -1 << false;
    QTest::newRow("during the count") << 2 << false;
}

// Records lost while the engine counts are bridged: the energy and pulses
// it measured are not the meter's, so the test is no PASS or FAIL but an
// invalid one, which a redo measures again.
void tst_KevaruMeterTests::samplesLostMakeTheTestInvalid()
{
    QFETCH(qint32, afterPulses);
    QFETCH(bool, valid);
    SiteRun site(quietSite());
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station(), cb); }).errorCode, 0);
    site.run_(2);
    // Four pulses: enough to lose records amid the count, short enough to
    // run every row and its redo in simulated time.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(accuracyOf("FL", 4), cb); }).errorCode, 0);
    const qint32 stage = afterPulses < -1 ? M::ATR_STABALIZING : M::ATR_MEASURE;
    QVERIFY(site.runUntil([&] { return run.core->currentSubState() == stage; }, 30));
    if (afterPulses >= 0)
        QVERIFY(site.runUntil([&] { return run.status().activeTestResult.castAsMeterTestResult().pulses >= afterPulses; }, 60));
    site.rig.core().loseRecords(5);
    QVERIFY(site.runUntil([&] { return run.status().operatingMode == S::ZV_MODE_IDLE; }, 120));
    const MeterTestResult r = run.status().stationSequenceResults.meterSequenceResult.results.value(0);
    QCOMPARE(r.testError.isEmpty(), valid);
    QCOMPARE(r.passed, valid);
    if (!valid) {
        QCOMPARE(r.testError, SequenceEngine::samplesLostReason());
        // Filed as measured, it counts in no average.
        QVERIFY(!run.status().stationSequenceResults.meterSequenceResult.passed);
        // The redo the summary offers runs it again, sound this time.
        QCOMPARE(run.ask([&](eLambda cb) { emit run.window->redoTestReq(0, 0, 1, 0, cb); }).errorCode, 0);
        QVERIFY(site.runUntil([&] { return run.status().operatingMode == S::ZV_MODE_SEQUENCE; }, 5));
        QVERIFY(site.runUntil([&] { return run.status().operatingMode == S::ZV_MODE_IDLE; }, 120));
        const MeterTestResult redone = run.status().stationSequenceResults.meterSequenceResult.results.value(0);
        QVERIFY2(redone.testError.isEmpty(), qPrintable(redone.testError));
        QVERIFY(redone.passed);
        QCOMPARE(run.status().stationSequenceResults.meterSequenceResult.results.size(), 1);
    }
}

void tst_KevaruMeterTests::slowTestSlewsToItsFirstPulse()
{
    SiteRun site(quietSite());
    KevaruCoreRun& run = site.run;
    // Light load: 90 W, a pulse every 72 s. A class 2 meter takes at most
    // 2 A, where 5 s a pulse would need 3.6 A.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station(2), cb); }).errorCode, 0);
    site.run_(2);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(accuracyOf("LL", 1), cb); }).errorCode, 0);
    QVERIFY(site.runUntil([&] { return run.core->currentSubState() == M::ATR_SLEWING; }, 5));
    const WfgSetup slew = run.probe.powerOns.value(0);
    QCOMPARE(slew.rmsIa, 2.0);
    QCOMPARE(slew.rmsIb, 2.0);
    QCOMPARE(slew.rmsIc, 2.0);
    MeterTestResult r = run.status().activeTestResult.castAsMeterTestResult();
    QVERIFY(r.slewWaitingForFirstPulse);
    // f = 0.75 of the 9 s a pulse takes at the slew current.
    QVERIFY(std::fabs(r.slewTimeRemaining - 0.75 * 9.0) < 1e-3);
    QVERIFY(site.runUntil([&] { return run.core->currentSubState() == M::ATR_UPDATE_DRV_STATE; }, 30));
    QCOMPARE(run.probe.powerOns.size(), 2);
    QCOMPARE(run.probe.powerOns[1].rmsIa, 0.25);
}

void tst_KevaruMeterTests::pulseAlignCountsThePulses()
{
    SiteRun site(quietSite());
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station(), cb); }).errorCode, 0);
    site.run_(2);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoPulseAlignModeReq("FL", WfgSetup(), cb); }).errorCode, 0);
    // Generator on, then 900 W: a pulse every 7.2 s.
    QVERIFY(site.runUntil([&] { return run.status().pulseAlignModePulses >= 3; }, 60));
    const KevaruStatus s = run.status();
    QCOMPARE(s.operatingMode, S::ZV_MODE_PULSE_ALIGN);
    QCOMPARE(s.pulseAlignModePulses, s.metResultsFd.powerSum[0].pulses + 1);
    // The window's pulse-align popup counts them, at the screen's size.
    run.window->initialize();
    QTRY_VERIFY(run.window->getPulseAlignPopup() && run.window->getPulseAlignPopup()->pulses() >= 3);
    QCOMPARE(run.window->size(), QSize(u_MainWindow::screenWidth, u_MainWindow::screenHeight));
    QVERIFY(!UiArtefacts::save(run.window.get(), QStringLiteral("kevaru_live_panel")).isEmpty());
}

void tst_KevaruMeterTests::noSiteVoltageAsksAndCancelCancels()
{
    SiteRun site(quietSite(false));
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station(), cb); }).errorCode, 0);
    site.run_(1);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(accuracyOf("FL", 10), cb); }).errorCode, 0);
    QVERIFY(site.runUntil([&] { return run.status().userInputState == S::ZV_WAIT_FOR_BOOL_REPLY; }, 5));
    KevaruStatus s = run.status();
    QCOMPARE(s.userInputStateMsg, QStringLiteral("No voltage detected. Connect the unit to the test switches"));
    QCOMPARE(s.boolReplyButtons[0], QStringLiteral("CANCEL"));
    QCOMPARE(s.boolReplyButtons[1], QStringLiteral("TRY AGAIN"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(false, cb); }).errorCode, 0);
    QVERIFY(site.runUntil([&] { return run.status().operatingMode == S::ZV_MODE_IDLE; }, 2));
    s = run.status();
    QCOMPARE(s.stationSequenceResults.meterSequenceResult.results.value(0).testError, QStringLiteral("3020: Skipped"));
    QVERIFY(site.rig.wfg->setups.empty() || site.rig.wfg->setups.back() == WfgSetup());
}

ORVANE_TEST_MAIN(tst_KevaruMeterTests)
#include "tst_KevaruMeterTests.moc"
