/*
 * Drives the Kevaru core by hand through CT and VT nameplate verifications and site scans, and
 * checks the status it publishes. StationRun brings up a core with an empty database, three probes
 * and a seeded station, then starts a sequence holding one test. After that a test alternates
 * between feeding measurement results, which moves the procedure on, and answering the popup it is
 * waiting for. The order matters: a prompt appears after a feed, and the effect of an answer shows
 * up in the status of a later feed.
 */
#include "helpers/SiteRun.h"
#include "helpers/TestRegistry.h"

#include "sim/SimKevaruPhysics.h"
#include "workers/SiteScanProcedure.h"

#include <QTest>

namespace {
using S = KevaruStatus;

// One setup with one iteration, so a finished test leaves its result at index 0 and the core can
// go back to idle without further input.
Sequence oneTest(TestSetup::TestType type)
{
    TestSetup setup;
    setup.testType = type;
    setup.testIterations = 1;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Nameplates");
    sequence.setups << setup;
    return sequence;
}

// A core fed by hand on the seeded station (200:5 CTs on all three phases),
// with the scenario's probes announced.
struct StationRun
{
    // The order is database, core, probes, station: the probes are announced to a running core,
    // and the station is set last, so a test can start as soon as construction ends.
    StationRun()
    {
        QCOMPARE(emptyDatabase().errorCode, 0);
        run.start();
        for (int p = 0; p < 3; ++p) {
            // Current probes sit on channels 6 to 8, so phase index 1 is announced as channel 7.
            const ProbeCalStruct_1_1_1 record = SimKevaruPhysics::probeRecord(SimKevaruScenario().probes[size_t(p)]);
            run.onCore([this, p, record] { run.core->newProbeStatus(quint8(6 + p), record); });
        }
        MeterStation station = SimKevaruSeed::station(SimKevaruScenario());
        for (Vt& vt : station.vt) {
            // The pointer difference is the VT's index, which gives the keys 900, 901 and so on.
            // The ratio below must carry the same key as its VT record.
            vt.recordKey = 900 + qint64(&vt - station.vt.data());
            vt.vtSerial = QStringLiteral("VT");
            vt.vtRatios[0].vtKey = vt.recordKey;
        }
        // A request takes a callback for its answer; ask() passes one in and returns what the core
        // reported through it.
        const ErrorCodeString set = run.ask([&](eLambda cb) { emit run.window->setStationReq(station, cb); });
        QVERIFY2(set.errorCode == 0, qPrintable(set.toString()));
    }
    ErrorCodeString start(TestSetup::TestType type)
    {
        // Six results with load on all phases go in before the mode request, so the core already
        // has live measurements when the sequence starts. The answer is returned unchecked, for
        // the caller to compare.
        run.feed(live(), 6);
        return run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(oneTest(type), cb); });
    }
    // 120 V and 2.5 A a phase; the probes read the primaries of 200:5 CTs,
    // times `probeFactor`; a ramp of samples on every channel.
    static MetFdResults live(double probeFactor = 1.0)
    {
        MetFdResults r = KevaruCoreRun::site(120, 2.5);
        for (int c = 0; c < 10; ++c) {
            r.chanInst[c].dataPoints.resize(1024);
            // The value encodes both channel and position: the last sample of channel 7 is 7 *
            // 1000 + 1023 = 8023, so a mixed-up channel or a shifted buffer shows at once.
            for (int k = 0; k < 1024; ++k)
                r.chanInst[c].dataPoints[k] = c * 1000 + k;
            r.chanInst[c].harms.resize(64);
            // This runs before the probe loop below, so the fundamentals in harms of channels 6 to
            // 8 keep the RMS from site() and do not follow probeFactor.
            r.chanInst[c].harms[1] = Complex(r.chanInst[c].acRms, 0);
        }
        for (int p = 0; p < 3; ++p) {
            // 200:5 is a ratio of 40, so 2.5 A on the secondary means 100 A at the probe; a factor
            // of 2.1 makes it 210 A. RMS and fundamental start equal so that a later change to one
            // of them can be told apart.
            r.chanInst[6 + p].acRms = 2.5 * 40 * probeFactor;
            r.chanInst[6 + p].rmsFund = 2.5 * 40 * probeFactor;
        }
        return r;
    }
    KevaruCoreRun run;
};
}

// The nameplate verifications and the site scan on a core fed by hand.
class tst_KevaruVerificationAndScan : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared, and runs a test with a matching _data
    // slot once for each row of it.
    void nameplateIsGraded_data();
    void nameplateIsGraded();
    void copyToAllCompletesEveryPhaseInOneTick();
    void cancelAtTheNameplateCancelsTheSequence();
    void correctionsAreChecked_data();
    void correctionsAreChecked();
    void siteScanKeepsSamplesOnlyInPlus_data();
    void siteScanKeepsSamplesOnlyInPlus();
    void siteScanAsksAboutLowLoad();
    void siteScanDoubleRatioBand_data();
    void siteScanDoubleRatioBand();
};

void tst_KevaruVerificationAndScan::nameplateIsGraded_data()
{
    // A reply of 1 submits the ratio and -1 says it cannot be read. A ratio that merely fails has
    // an empty error, while negative input or a missing nameplate also leaves a text.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("reply");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("secondary");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("error");
    const int ct = TestSetup::CtVerification;
    const int vt = TestSetup::VtVerification;
    QTest::newRow("CT 200:5") << ct << 1 << 200 << 5 << true << "";
    // The seeded CT is 200:5, a ratio of 40; 200:1 is 200, so the right primary alone does not
    // pass.
    QTest::newRow("CT 200:1") << ct << 1 << 200 << 1 << false << "";
    QTest::newRow("CT negative primary") << ct << 1 << -200 << 5 << false << "Primary should not be negative.";
    QTest::newRow("CT negative secondary") << ct << 1 << 200 << -5 << false << "Secondary should not be negative.";
    QTest::newRow("CT unable to verify") << ct << -1 << 200 << 5 << false << "Unable to Verify";
    QTest::newRow("VT not its ratio") << vt << 1 << 200 << 5 << false << "";
}

void tst_KevaruVerificationAndScan::nameplateIsGraded()
{
    QFETCH(int, type);
    QFETCH(int, reply);
    QFETCH(int, primary);
    QFETCH(int, secondary);
    QFETCH(bool, passed);
    QFETCH(QString, error);
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::TestType(type)).errorCode, 0);
    const bool ct = type == TestSetup::CtVerification;
    // The sequence has been accepted, but the prompt for the first phase appears with this next
    // result.
    KevaruStatus s = run.feed(StationRun::live());
    QCOMPARE(s.userInputState, ct ? S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY : S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY);
    QCOMPARE(s.userInputStateMsg, ct ? QStringLiteral("Enter CT #1 Nameplate Ratio")
                                     : QStringLiteral("Enter VT #1 Nameplate Ratio"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->ratioVerificationPopupClosed(reply, primary, secondary, false, cb); })
                 .errorCode,
             0);
    s = run.feed(StationRun::live());
    // value(0) gives a default result if the list is empty, so reading both kinds is harmless
    // although one of them was not run.
    const CtTestResult ctResult = s.stationSequenceResults.ctSequenceResult[0].results.value(0);
    const VtTestResult vtResult = s.stationSequenceResults.vtSequenceResult[0].results.value(0);
    QCOMPARE(ct ? ctResult.passed : vtResult.passed, passed);
    QCOMPARE(ct ? ctResult.testError : vtResult.testError, error);
    // The next phase asks in turn.
    s = run.feed(StationRun::live());
    QCOMPARE(s.userInputStateMsg, ct ? QStringLiteral("Enter CT #2 Nameplate Ratio")
                                     : QStringLiteral("Enter VT #2 Nameplate Ratio"));
}

void tst_KevaruVerificationAndScan::copyToAllCompletesEveryPhaseInOneTick()
{
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::CtVerification).errorCode, 0);
    run.feed(StationRun::live());
    // The fourth argument copies the entered ratio to all phases, so phases 2 and 3 must finish
    // without prompts of their own.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->ratioVerificationPopupClosed(1, 200, 5, true, cb); }).errorCode, 0);
    const KevaruStatus s = run.feed(StationRun::live());
    for (int p = 0; p < 3; ++p) {
        const CtTestResult r = s.stationSequenceResults.ctSequenceResult[p].results.value(0);
        QCOMPARE(r.testType, TestSetup::CtVerification);
        QCOMPARE(int(r.phase), p);
        QVERIFY(r.passed);
        QCOMPARE(r.nameplateRatioPrimary, 200);
    }
    // With all three phases done the sequence has nothing left, and the same tick ends it.
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
}

void tst_KevaruVerificationAndScan::cancelAtTheNameplateCancelsTheSequence()
{
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::CtVerification).errorCode, 0);
    run.feed(StationRun::live());
    // A reply of 0 is cancel. It ends the whole sequence, not just phase 1, so the phases never
    // asked about are marked as skipped too.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->ratioVerificationPopupClosed(0, 0, 0, false, cb); }).errorCode, 0);
    const KevaruStatus s = run.feed(StationRun::live());
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
    for (int p = 0; p < 3; ++p)
        QCOMPARE(s.stationSequenceResults.ctSequenceResult[p].results.value(0).testError,
                 QStringLiteral("3020: Skipped"));
}

void tst_KevaruVerificationAndScan::correctionsAreChecked_data()
{
    QTest::addColumn<bool>("duringTest");
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("primary");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passed");
    QTest::newRow("corrected to the record") << false << 0 << 0 << 200.0 << 0 << true;
    // A correction is accepted even when it makes the result fail: 300:5 is 60 against the
    // station's 40, so the code is 0 and passed is false.
    QTest::newRow("corrected away") << false << 0 << 0 << 300.0 << 0 << false;
    // Phases count from 0 to 2, so 3 is the first value out of range.
    QTest::newRow("phase 3") << false << 3 << 0 << 200.0 << int(ERR_BAD_DATA) << false;
    QTest::newRow("unknown test") << false << 0 << 5 << 200.0 << int(ERR_BAD_DATA) << false;
    QTest::newRow("while a test asks") << true << 0 << 0 << 200.0 << int(ERR_BUSY) << false;
}

void tst_KevaruVerificationAndScan::correctionsAreChecked()
{
    QFETCH(bool, duringTest);
    QFETCH(int, phase);
    QFETCH(int, index);
    QFETCH(double, primary);
    QFETCH(int, code);
    QFETCH(bool, passed);
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::CtVerification).errorCode, 0);
    run.feed(StationRun::live());
    // 100:5 is a ratio of 20 against 40, so the result starts as failed and a pass can come only
    // from the correction. Copying to all phases finishes the sequence; without the copy two
    // phases remain and the core is still busy.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->ratioVerificationPopupClosed(1, 100, 5, !duringTest, cb); })
                 .errorCode,
             0);
    run.feed(StationRun::live());
    CtRatio corrected;
    corrected.priNoml = primary;
    corrected.secNoml = 5;
    const ErrorCodeString answer = run.ask([&](eLambda cb) {
        emit run.window->passFailCtVerificationTestResultReq(index, 0, quint8(phase), corrected, cb);
    });
    QCOMPARE(answer.errorCode, code);
    const CtTestResult r = run.status().stationSequenceResults.ctSequenceResult[0].results.value(0);
    QCOMPARE(r.passed, passed);
    // A refused correction must leave the entered primary of 100 as it was.
    QCOMPARE(r.nameplateRatioPrimary, code == 0 ? qint32(primary) : 100);
}

void tst_KevaruVerificationAndScan::siteScanKeepsSamplesOnlyInPlus_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("simple") << int(TestSetup::SiteScanSimple);
    QTest::newRow("plus") << int(TestSetup::SiteScanPlus);
}

void tst_KevaruVerificationAndScan::siteScanKeepsSamplesOnlyInPlus()
{
    QFETCH(int, type);
    const bool plus = type == TestSetup::SiteScanPlus;
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::TestType(type)).errorCode, 0);
    // Four results are enough for the scan to take its snapshot and return to idle.
    run.feed(StationRun::live(), 4);
    const KevaruStatus s = run.status();
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
    QCOMPARE(s.stationSequenceResults.ssResults.size(), 1);
    const SiteScanTestResult r = s.stationSequenceResults.ssResults[0];
    // Form 9 uses all six inputs; three current probes.
    QCOMPARE(r.chanResults.size(), 9);
    for (const SiteScanChanResult& c : r.chanResults) {
        // Simple scans leave the samples at zero, while the harmonics checked below are kept in
        // both kinds of scan.
        QCOMPARE(c.datapoints[1023], plus ? c.channelNumber * 1000 + 1023.0 : 0.0);
        if (c.channelNumber < 6)
            QCOMPARE(c.harms[1].a, c.channelNumber < 3 ? 120.0 : 2.5);
    }
    const SiteScanChanResult probeB = r.getChanResult(7);
    QCOMPARE(probeB.channelType, SiteScanChanResult::PrimaryCurrent);
    QCOMPARE(probeB.probeModel, QStringLiteral("R57-1946"));
    QCOMPARE(r.metrologyResult.pulses, -1);
}

void tst_KevaruVerificationAndScan::siteScanAsksAboutLowLoad()
{
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::SiteScanSimple).errorCode, 0);
    // Voltage is present but no current flows, which makes the scan stop and ask instead of
    // storing a result.
    const MetFdResults noLoad = KevaruCoreRun::site(120, 0);
    run.feed(noLoad, 6);
    KevaruStatus s = run.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_FOR_MULTI_OPTION_REPLY);
    QCOMPARE(s.userInputStateMsg,
             QStringLiteral("Low Current/No Load detected.\nConnect the Current cables, and enable customer load to "
                            "meter.\nTry Again or continue with no load?"));
    QCOMPARE(s.multiOptionReplyButtons[0], QStringLiteral("CANCEL"));
    QCOMPARE(s.multiOptionReplyButtons[1], QStringLiteral("TRY AGAIN"));
    QCOMPARE(s.multiOptionReplyButtons[2], QStringLiteral("CONTINUE"));
    // CONTINUE takes the snapshot without load.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->multiOptionPopupClosed(2, cb); }).errorCode, 0);
    run.feed(noLoad, 3);
    s = run.status();
    QCOMPARE(s.stationSequenceResults.ssResults.size(), 1);
}

void tst_KevaruVerificationAndScan::siteScanDoubleRatioBand_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("asked");
    QTest::newRow("1.9 times") << 1.9 << true;
    QTest::newRow("2.1 times") << 2.1 << true;
    QTest::newRow("2.11 times") << 2.11 << false;
    QTest::newRow("as expected") << 1.0 << false;
}

void tst_KevaruVerificationAndScan::siteScanDoubleRatioBand()
{
    QFETCH(double, factor);
    QFETCH(bool, asked);
    // The arithmetic gives 100 A * factor over 2.5 A, scaled to a 5 A secondary: 1.9 yields 380
    // and 2.1 yields 420 against a nominal 200. Both edges count as double, while 422 does not.
    QCOMPARE(SiteScanProcedure::twiceTheRatio(2.5 / 5 * 200 * factor / 2.5 * 5, 200), asked);
    StationRun station;
    KevaruCoreRun& run = station.run;
    QCOMPARE(station.start(TestSetup::SiteScanSimple).errorCode, 0);
    const MetFdResults live = StationRun::live(factor);
    run.feed(live, 3);
    KevaruStatus s = run.status();
    const QString question = QStringLiteral("Detected twice the expected ratio! Is the coil wrapped 2x?");
    QCOMPARE(s.userInputStateMsg == question, asked);
    if (!asked)
        return;
    // YES halves the probes' RMS but not their fundamentals.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }).errorCode, 0);
    run.feed(live, 3);
    const SiteScanChanResult probe = run.status().stationSequenceResults.ssResults.value(0).getChanResult(6);
    // At a factor of 1.9 the probe reads 190 A, so the stored RMS is 95 and the fundamental stays
    // 190.
    QCOMPARE(probe.rms, 100 * factor / 2);
    QCOMPARE(probe.rmsFundamental, 100 * factor);
}

ORVANE_TEST_MAIN(tst_KevaruVerificationAndScan)
#include "tst_KevaruVerificationAndScan.moc"
