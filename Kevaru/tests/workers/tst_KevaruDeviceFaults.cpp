#include "helpers/KevaruCoreRun.h"
#include "helpers/SiteRun.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimFaultPlan.h"
#include "sim/SimKevaruFaults.h"
#include "sim/SimKevaruPhysics.h"
#include "workers/CtTestProcedures.h"
#include "workers/DeviceErrors.h"
#include "workers/MeterTestProcedures.h"

#include <QJsonArray>
#include <QProcess>
#include <QTest>

namespace {
using S = KevaruStatus;
using C = CtTestProcedures;

enum class CtFault {
    StallAtTheLastSample, // results stop with one baseline sample to go
    ProbeRemoved,         // probe A leaves amid the baseline
    RecordsLost,          // the engine lost records amid the baseline
    BoardSilent,          // the CT board stops answering (I2C) before the burden steps
};

// The simulated site's station as the technician enters it on the spot.
MeterStation stationNeverStored()
{
    MeterStation s = SimKevaruSeed::station(SimKevaruScenario());
    s.recordKey = 0;
    s.meterStationId.clear();
    s.site.recordKey = 0;
    s.meter.recordKey = 0;
    for (Ct& ct : s.ct) {
        ct.recordKey = 0;
        ct.ctRatios[0].ctKey = 0;
    }
    return s;
}

// The unit's CT ratio and burden test on a core that the test feeds with
// results of a 400:5 CT carrying 2.5 A, with a probe on each primary.
class CtBench
{
public:
    CtBench()
    {
        run.seedUnit();
        run.start(true);
        run.generatorReports(WfgSetup());
        run.onCore([&] { run.core->newMetEngineCal(SimKevaruPhysics::unitCalibration()); });
        for (int p = 0; p < 3; ++p) {
            ProbeCalStruct_1_1_1 probe;
            probe.setModel(QStringLiteral("R57-1000"));
            probe.setSerial(QStringLiteral("P%1").arg(p));
            probe.calibrated = true;
            run.onCore([&] { run.core->newProbeStatus(quint8(6 + p), probe); });
        }
    }

    static MeterStation station()
    {
        MeterStation s = stationNeverStored();
        for (Ct& ct : s.ct) {
            ct.ctRatios[0].priNoml = 400;
            ct.ctRatios[0].secNoml = 5;
            ct.ctRatios[0].maxTestBurden = 0.1;
            ct.ctRatios[0].accClass = QStringLiteral("0.3");
            ct.ctRatios[0].burdenClass = QStringLiteral("B-0.5");
        }
        return s;
    }

    // One result of the loaded site, the probes reading the primaries.
    MetFdResults site() const
    {
        MetFdResults r;
        r.chanInst.resize(10);
        r.chanAvg.resize(10);
        for (int c = 0; c < 9; ++c) {
            const double rms = c < 3 ? 120.0 : c < 6 ? 2.5 : probeGone && c == 6 ? 0.0 : 200.0;
            r.chanInst[c].acRms = rms;
            r.chanInst[c].rmsFund = rms;
            r.chanInst[c].phase = (c % 3) * 120.0;
            r.chanAvg[c].acRms = rms;
            r.chanAvg[c].phase = r.chanInst[c].phase;
        }
        return r;
    }

    ErrorCodeString startSequence(TestSetup::TestType type)
    {
        TestSetup setup;
        setup.testType = type;
        Sequence sequence;
        sequence.sequenceName = QStringLiteral("CT check");
        sequence.setups << setup;
        return run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequence, cb); });
    }

    // Results until the condition holds; false when it never did.
    bool feedUntil(const std::function<bool()>& condition, int results = 400)
    {
        for (int i = 0; i < results; ++i) {
            if (condition())
                return true;
            run.feed(site());
        }
        return condition();
    }
    qint32 subState()
    {
        qint32 state = -1;
        run.onCore([&] { state = run.core->currentSubState(); });
        return state;
    }
    bool idle() { return run.status().operatingMode == S::ZV_MODE_IDLE; }
    // Answers the prompt the status shows, as the operator would.
    void acknowledge()
    {
        const KevaruStatus s = run.status();
        if (s.userInputState == S::ZV_WAIT_ERROR_MSG)
            run.ask([&](eLambda cb) { emit run.window->errorPopupClosed(cb); });
        else if (s.userInputState == S::ZV_WAIT_FOR_BOOL_REPLY)
            run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); });
    }

    // The sqlite3 shell's answer from the unit's database.
    QString sql(const QString& query)
    {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {run.fixture.root.path(QStringLiteral("/home/root/Kevaru/Kevaru.db")), query});
        shell.waitForFinished(10000);
        return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    }

    void setCtBoardSilent(bool silent)
    {
        SimKevaruScenario scenario = run.fixture.unit->scenario();
        SimFaultPlan plan;
        if (silent)
            QCOMPARE(plan.read(QJsonArray{QStringLiteral("ctBoardFpgaNoAck")}, SimKevaruFaults::catalogue()).errorCode, 0);
        scenario.faults = plan;
        run.fixture.unit->setScenario(scenario);
    }

    KevaruCoreRun run;
    bool probeGone = false;
};

QString ctVerdictOf(const CtTestResult& r)
{
    return !r.testError.isEmpty() ? r.testError : r.passed ? QStringLiteral("pass") : QStringLiteral("fail");
}
}

Q_DECLARE_METATYPE(CtFault)

// A device fault met by a test on the unit's own core never becomes its
// verdict: the test is filed with the fault's reason, and what the
// technician saves holds no pass or fail for it (read with the sqlite3
// shell). After a bus error that clears, the next test runs as usual.
class tst_KevaruDeviceFaults : public QObject
{
    Q_OBJECT

private slots:
    void ctTestThatMetAFault_data();
    void ctTestThatMetAFault();
    void boardErrorClearsForTheNextTest();
    void recordsLostAmidADrive();
};

void tst_KevaruDeviceFaults::ctTestThatMetAFault_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<CtFault>("fault");
    // What phase A is filed with, and whether phases B and C still run.
    QTest::addColumn<QString>("phaseA");
    QTest::addColumn<bool>("laterPhasesRun");
    const QString adcs = ErrorCodeString(ERR_INTERNAL, QStringLiteral("ADCs are not responding!")).toString();
    const QString board = ErrorCodeString(ERR_I2C_IO, QStringLiteral("Failed to communicate with CT-board FPGA")).toString();
    QTest::newRow("ratio, results stop with one sample to go")
        << int(TestSetup::CtRatio) << CtFault::StallAtTheLastSample << adcs << false;
    QTest::newRow("ratio, probe removed amid the baseline")
        << int(TestSetup::CtRatio) << CtFault::ProbeRemoved << DeviceErrors::probeLostReason() << true;
    QTest::newRow("ratio, records lost amid the baseline")
        << int(TestSetup::CtRatio) << CtFault::RecordsLost << SequenceEngine::samplesLostReason() << true;
    QTest::newRow("ratio and burden, CT board silent before the burden steps")
        << int(TestSetup::CtRatioAndBurden) << CtFault::BoardSilent << board << false;
}

void tst_KevaruDeviceFaults::ctTestThatMetAFault()
{
    QFETCH(int, type);
    QFETCH(CtFault, fault);
    QFETCH(QString, phaseA);
    QFETCH(bool, laterPhasesRun);
    CtBench bench;
    KevaruCoreRun& run = bench.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(CtBench::station(), cb); }).errorCode, 0);
    // The customer's load shows before a CT test starts.
    bench.feedUntil([] { return false; }, 8);
    QCOMPARE(bench.startSequence(TestSetup::TestType(type)).errorCode, 0);
    QVERIFY(bench.feedUntil([&] { return bench.subState() == C::BAR_MEASURE_BASELINE; }));

    switch (fault) {
    case CtFault::StallAtTheLastSample:
        bench.feedUntil([] { return false; }, C::baselineSamples - 1);
        // The watchdog's three expiries without a result.
        for (int i = 0; i < 3; ++i)
            run.onCore([&] { run.core->missingFdSignal(); });
        break;
    case CtFault::ProbeRemoved:
        bench.feedUntil([] { return false; }, C::baselineSamples / 2);
        bench.probeGone = true;
        run.onCore([&] { run.core->newProbeStatus(6, ProbeCalStruct_1_1_1()); });
        break;
    case CtFault::RecordsLost:
        bench.feedUntil([] { return false; }, C::baselineSamples / 2);
        run.onCore([&] { run.core->samplesLost(); });
        break;
    case CtFault::BoardSilent:
        bench.feedUntil([] { return false; }, C::baselineSamples - 1);
        bench.setCtBoardSilent(true);
        break;
    }
    // The operator answers what the test asks until it is over.
    QVERIFY(bench.feedUntil([&] {
        bench.acknowledge();
        return bench.idle() && run.status().userInputState == S::ZV_WAIT_NONE;
    }));

    const KevaruStatus s = run.status();
    const MeterStationSequenceResult& tree = s.stationSequenceResults;
    QCOMPARE(ctVerdictOf(tree.ctSequenceResult[0].results.value(0)), phaseA);
    for (int p = 1; p < 3; ++p) {
        const QString later = ctVerdictOf(tree.ctSequenceResult[p].results.value(0));
        QVERIFY2(laterPhasesRun ? later == QLatin1String("pass") : later == phaseA, qPrintable(later));
    }
    bench.setCtBoardSilent(false);
    const ErrorCodeString saved = run.ask([&](eLambda cb) { emit run.window->saveTestResultsReq(cb); });
    QVERIFY2(saved.errorCode == ERR_NONE, qPrintable(saved.toString()));
    // Stored: phase A without a verdict, with its reason.
    QCOMPARE(bench.sql(QStringLiteral("SELECT count(*) FROM CtTestResult")), QStringLiteral("3"));
    QCOMPARE(bench.sql(QStringLiteral("SELECT count(*) FROM CtTestResult WHERE passed = 1")),
             QString::number(laterPhasesRun ? 2 : 0));
    QCOMPARE(bench.sql(QStringLiteral("SELECT testError || '|' || passed FROM CtTestResult WHERE testError <> '' "
                                      "GROUP BY testError")),
             phaseA + QStringLiteral("|0"));
}

// The CT board answers again: a new test is accepted and measures, without
// a restart of the unit.
void tst_KevaruDeviceFaults::boardErrorClearsForTheNextTest()
{
    CtBench bench;
    KevaruCoreRun& run = bench.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(CtBench::station(), cb); }).errorCode, 0);
    bench.feedUntil([] { return false; }, 8);
    bench.setCtBoardSilent(true);
    QCOMPARE(bench.startSequence(TestSetup::CtRatio).errorCode, 0);
    QVERIFY(bench.feedUntil([&] { return run.status().userInputState == S::ZV_WAIT_ERROR_MSG; }));
    QCOMPARE(run.status().userInputStateMsg, QStringLiteral("Failed to communicate with CT-board FPGA"));
    bench.acknowledge();
    bench.setCtBoardSilent(false);
    QCOMPARE(bench.startSequence(TestSetup::CtRatio).errorCode, 0);
    QVERIFY(bench.feedUntil([&] {
        bench.acknowledge();
        return bench.idle();
    }));
    const KevaruStatus s = run.status();
    // The new test's three phases join the three the error filed.
    for (int p = 0; p < 3; ++p)
        QCOMPARE(ctVerdictOf(s.stationSequenceResults.ctSequenceResult[p].results.value(1)), QStringLiteral("pass"));
}

// The real engines over the simulated unit: records lost while a drive runs
// make it invalid, never the pass a drive files when it has run its time.
void tst_KevaruDeviceFaults::recordsLostAmidADrive()
{
    SimKevaruScenario scenario;
    for (auto& current : scenario.currents)
        current.rms = 0;
    SiteRun site(scenario);
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(stationNeverStored(), cb); }).errorCode, 0);
    site.run_(2);
    TestSetup drive;
    drive.testType = TestSetup::MeterDrive;
    drive.wfgSetupName = QStringLiteral("FL");
    drive.mtTag = QStringLiteral("FL DRIVE");
    drive.mtTargetSeconds = 6;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Drive");
    sequence.setups << drive;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(sequence, cb); }).errorCode, 0);
    QVERIFY(site.runUntil([&] { return run.core->currentSubState() == MeterTestProcedures::DRV_INTERVAL; }, 30));
    site.run_(2);
    site.rig.core().loseRecords(5);
    QVERIFY(site.runUntil([&] { return run.status().operatingMode == S::ZV_MODE_IDLE; }, 60));
    const MeterTestResult r = run.status().stationSequenceResults.meterSequenceResult.results.value(0);
    QCOMPARE(r.testError, SequenceEngine::samplesLostReason());
    QVERIFY(!r.passed);
}

ORVANE_TEST_MAIN(tst_KevaruDeviceFaults)
#include "tst_KevaruDeviceFaults.moc"
