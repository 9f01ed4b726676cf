/*
 * Drives a DromilCore through its requests and checks what it answers, what its status then shows
 * and what ends up in the database. Each test gets a fresh scratch root, simulated platform and
 * core from init, and cleanup takes them down again. Requests travel through ask, which waits for
 * the core's callback, while status copies the state on the core's own thread. Tests that need
 * results first select a charger and then call runASequence, which leaves two failed runs to grade
 * or save. Stored rows are read by a separate process, so those checks don't rely on the core's
 * own view of its data.
 */
#include "helpers/CoreTeardown.h"
#include "Common/database/DatabaseHandle.h"
#include "helpers/AwaitedAnswer.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/DromilModel.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "sim/SimDromilCalibration.h"
#include "helpers/TestRegistry.h"
#include "helpers/WorkerRequester.h"
#include "workers/DromilCore.h"
#include "workers/DromilMetaTypes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

using S = DromilStatus;

// The core's requests around the results, on its own thread without
// workers: the charger's results, the popups, grading by hand and saving,
// the stored rows read back by the sqlite3 shell. Without a GFCI board
// every sequence ends at its start check, each run recorded with its reason.
class tst_DromilCoreResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sameSelectionKeepsTheResults();
    void popupsThatAreNotOpenAreRefused();
    void handGrading();
    void savingATemporaryChargerTwice();
    void savingRefusals();

private:
    void startCore();
    ErrorCodeString ask(const std::function<void(DromilCore*, const eLambda&)>& request);
    S status();
    void tickUntilIdle();
    EvseCharger charger(const QString& serial, qint64 key = 0) const;
    void runASequence();
    QStringList sql(const QString& query) const;

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
    // Raw pointer to the core of the current test: startCore creates it and cleanup deletes it on
    // the core's own thread.
    DromilCore* core = nullptr;
};

void tst_DromilCoreResults::initTestCase()
{
    // Types carried by queued signals must be registered before the first such connection delivers
    // anything.
    DromilMetaTypes::registerAll();
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 shell reads the stored rows back");
}

// Platform, GPIO lines and files come before startCore, so that the core finds them when it
// starts. The configured type CCS1_AC is the one charger() gives its ports.
void tst_DromilCoreResults::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimGpioLines::create({11, 108, 43, 44, 53, 111});
    root->writeFile("/home/root//Dromil//config.json",
                    R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"]})");
    root->writeFile("/home/root//Dromil/MET_Calibration_CCS1.json", "{}");
    startCore();
}

// Goes in the reverse order of init: the core ends first, while the platform and the scratch root
// it was started with still exist.
void tst_DromilCoreResults::cleanup()
{
    deleteCoreOnItsThread(core);
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_DromilCoreResults::startCore()
{
    DromilCore::Options options;
    options.jsonPort = 0;
    options.metTimeoutMs = 3600000;
    options.clock = std::make_shared<SimClock>();
    // A core is deleted after every test, so its end must not quit the application that the
    // remaining tests run in.
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    core = new DromilCore(DromilCore::Parts(), options);
    QCOMPARE(int(core->startWorkerBlocking().errorCode), 0);
    QCOMPARE(int(core->initializationError().errorCode), 0);
    // The engine's calibration names the unit in every result.
    MetCalibration cal = SimDromilCalibration::unitCalibration();
    cal.serialNo = QStringLiteral("FX1-0042");
    cal.model = DromilModel::model_Fexo1().model();
    // A blocking queued call deadlocks if the receiver lives on the calling thread, so this works
    // only once the core runs on its own. It also means the calibration is in place before any
    // test sends a request.
    QMetaObject::invokeMethod(core, [this, cal] { core->newMetCal(cal); }, Qt::BlockingQueuedConnection);
}

// As the window asks: through a queued signal, the answer back on this thread.
ErrorCodeString tst_DromilCoreResults::ask(const std::function<void(DromilCore*, const eLambda&)>& request)
{
    // Begins as a timeout with the text "no answer", which sets a request without a reply apart
    // from one the core refused.
    const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(ERR_TIMEOUT, QStringLiteral("no answer")));
    WorkerRequester window;
    window.connectTo(core);
    // The request itself is copied, but the tests' lambdas hold references to their locals, such
    // as the charger or the sequence. Those locals live on because the test is held in wait until
    // the answer comes.
    window.request([request, asked = core, callback = answer.callback()] { request(asked, callback); });
    answer.wait();
    return answer.value();
}

S tst_DromilCoreResults::status()
{
    S copy;
    // Writing to the local through a reference works because the call returns only after the
    // lambda has run.
    QMetaObject::invokeMethod(core, [&] { copy = core->currentStatus(); }, Qt::BlockingQueuedConnection);
    return copy;
}

void tst_DromilCoreResults::tickUntilIdle()
{
    // Each tick has been handled before the status is read again. The limit of 50 turns a core
    // that never gets idle into a failed comparison in runASequence instead of an endless loop.
    for (int i = 0; i < 50 && status().operatingMode != S::EV_MODE_IDLE; ++i)
        QMetaObject::invokeMethod(core, "missingFdSignal", Qt::BlockingQueuedConnection);
}

EvseCharger tst_DromilCoreResults::charger(const QString& serial, qint64 key) const
{
    EvseCharger c;
    c.recordKey = key;
    c.chargerSerial = serial;
    c.ports << EvsePort(0, QStringLiteral("Left"), PortType::CCS1_AC) << EvsePort(1, QStringLiteral("Right"), PortType::CCS1_AC);
    // The ports repeat the charger's key as their link to it; with the default key 0 the charger
    // has not been stored yet.
    for (EvsePort& port : c.ports)
        port.evseChargerKey = key;
    return c;
}

void tst_DromilCoreResults::runASequence()
{
    TestSetup setup;
    setup.testType = TestSetup::EvseSimulation;
    setup.evseSimTestName = QStringLiteral("FL");
    setup.evseSimTargetCurrent = -100;
    // One setup with two iterations gives two results, numbered (0, 0) and (0, 1), which the
    // grading and saving tests rely on.
    setup.testIterations = 2;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Full load twice");
    sequence.deviceType = Sequence::FEXO1;
    sequence.service = QStringLiteral("AC");
    sequence.setups << setup;
    // The request is answered with 0 even though no run gets past its start check; the failure
    // shows up in the results, not in the answer.
    QCOMPARE(ask([&](DromilCore* c, const eLambda& done) { c->gotoSequenceMode(sequence, done); }).errorCode, 0);
    tickUntilIdle();
    const S s = status();
    QCOMPARE(s.operatingMode, S::EV_MODE_IDLE);
    QCOMPARE(s.evseSequenceResult.results.size(), 2);
    QCOMPARE(s.evseSequenceResult.results.first().testError, QStringLiteral("Failed to detect GFCI board. Cannot start a test."));
}

QStringList tst_DromilCoreResults::sql(const QString& query) const
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-noheader"), QStringLiteral("-readonly"),
                                            RootPath::resolve(DromilCore::databaseFile), query});
    // An error comes back as a row of text, so the caller's comparison fails and prints the
    // shell's message.
    if (!shell.waitForFinished(10000) || shell.exitCode() != 0)
        return {QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(shell.readAllStandardError())};
    // One entry per row: the output "2\n" becomes {"2"}, as the empty part after the last newline
    // is dropped. A row that is itself empty would vanish too.
    return QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_DromilCoreResults::sameSelectionKeepsTheResults()
{
    const EvseCharger c = charger(QString());
    QCOMPARE(ask([&](DromilCore* core, const eLambda& done) { core->setEvseCharger(c, QStringLiteral("Left"), done); }).errorCode, 0);
    runASequence();
    QVERIFY(!status().resultsSaved);
    QCOMPARE(ask([&](DromilCore* core, const eLambda& done) { core->setEvseCharger(c, QStringLiteral("Left"), done); }).errorCode, 0);
    QCOMPARE(status().evseSequenceResult.results.size(), 2);
    // Another port of the same charger is enough to drop the results, and with nothing left to
    // save resultsSaved is true again.
    QCOMPARE(ask([&](DromilCore* core, const eLambda& done) { core->setEvseCharger(c, QStringLiteral("Right"), done); }).errorCode, 0);
    QVERIFY(status().evseSequenceResult.results.isEmpty());
    QVERIFY(status().resultsSaved);
}

void tst_DromilCoreResults::popupsThatAreNotOpenAreRefused()
{
    const ErrorCodeString result =
        ask([](DromilCore* c, const eLambda& done) { c->testResultPopupClosed(0.3, 1.0, 0.3, done); });
    QCOMPARE(result.errorCode, 5);
    QCOMPARE(result.errorString, QStringLiteral("No test result popup to close"));
    const ErrorCodeString vehicle =
        ask([](DromilCore* c, const eLambda& done) { c->testVehiclePopupClosed(CompanyVehicleLibrary(), done); });
    QCOMPARE(vehicle.errorCode, 5);
    QCOMPARE(vehicle.errorString, QStringLiteral("No test vehicle info popup to close"));
}

void tst_DromilCoreResults::handGrading()
{
    const EvseCharger c = charger(QString());
    QCOMPARE(ask([&](DromilCore* core, const eLambda& done) { core->setEvseCharger(c, QStringLiteral("Left"), done); }).errorCode, 0);
    runASequence();
    const ErrorCodeString unknown = ask([](DromilCore* core, const eLambda& done) {
        // The sequence has a single setup, index 0, so 3 matches no result.
        core->passFailEvseTestResult(3, 0, 0.3, 500, 0.15, done);
    });
    QCOMPARE(unknown.errorCode, 7);
    QCOMPARE(unknown.errorString, QStringLiteral("Unknown test result!"));
    QCOMPARE(ask([](DromilCore* core, const eLambda& done) { core->passFailEvseTestResult(0, 1, 0.3, 500, 0.15, done); }).errorCode,
             0);
    const S s = status();
    // The 500 and 0.3 passed in the request come back as the energy reading and the last unit
    // price.
    QCOMPARE(s.evseSequenceResult.getResult(0, 1).evseEnergyReading, 500.0);
    QCOMPARE(s.lastUnitPriceUsed, 0.3);
    QVERIFY(!s.resultsSaved);
}

void tst_DromilCoreResults::savingATemporaryChargerTwice()
{
    const EvseCharger c = charger(QString());
    QCOMPARE(ask([&](DromilCore* core, const eLambda& done) { core->setEvseCharger(c, QStringLiteral("Right"), done); }).errorCode, 0);
    runASequence();
    QCOMPARE(ask([](DromilCore* core, const eLambda& done) { core->saveTestResults(done); }).errorCode, 0);
    const S first = status();
    QVERIFY(first.resultsSaved);
    const qint64 chargerKey = first.chargerInfo.recordKey;
    QVERIFY(chargerKey != 0);
    // The charger was sent without a serial, so saving names it after its new key: key 1 would
    // give TMPCHARGER-1.
    QCOMPARE(first.chargerInfo.chargerSerial, QStringLiteral("TMPCHARGER-%1").arg(chargerKey));
    QCOMPARE(first.portInfo.portName, QStringLiteral("Left")); // the stored charger's first port
    const qint64 sequenceKey = first.evseSequenceResult.recordKey;
    QCOMPARE(first.evseSequenceResult.sequenceResultId, QString::number(sequenceKey));

    QCOMPARE(sql(QStringLiteral("SELECT chargerSerial FROM EvseCharger WHERE recordKey = %1").arg(chargerKey)),
             QStringList{first.chargerInfo.chargerSerial});
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM EvsePort WHERE evseChargerKey = %1").arg(chargerKey)), QStringList{"2"});
    // The shell joins columns with a bar, so key 1 would read "1|TMPCHARGER-1".
    QCOMPARE(sql(QStringLiteral("SELECT evseChargerKey, evseChargerSerial FROM EvseSequenceResult WHERE recordKey = %1")
                     .arg(sequenceKey)),
             QStringList{QStringLiteral("%1|%2").arg(chargerKey).arg(first.chargerInfo.chargerSerial)});
    const QString testRows = QStringLiteral("SELECT COUNT(*) FROM EvseTestResult WHERE evseSequenceResultKey = %1").arg(sequenceKey);
    QCOMPARE(sql(testRows), QStringList{"2"});

    // Grading a result that is already stored, then saving again, must update the rows: the keys
    // and both counts stay as they were.
    QCOMPARE(ask([](DromilCore* core, const eLambda& done) { core->passFailEvseTestResult(0, 0, 0.3, 500, 0.15, done); }).errorCode,
             0);
    QCOMPARE(ask([](DromilCore* core, const eLambda& done) { core->saveTestResults(done); }).errorCode, 0);
    const S second = status();
    QCOMPARE(second.evseSequenceResult.recordKey, sequenceKey);
    QCOMPARE(second.chargerInfo.recordKey, chargerKey);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM EvseCharger")), QStringList{"1"});
    QCOMPARE(sql(testRows), QStringList{"2"});
    // The comparison is on text, and the shell prints a floating-point 500 as "500.0".
    QCOMPARE(sql(QStringLiteral("SELECT evseEnergyReading FROM EvseTestResult WHERE evseSequenceResultKey = %1 AND testIteration = 0")
                     .arg(sequenceKey)),
             QStringList{"500.0"});
}

void tst_DromilCoreResults::savingRefusals()
{
    // No sequence has run on this fresh core, so there are no results to save.
    const ErrorCodeString empty = ask([](DromilCore* core, const eLambda& done) { core->saveTestResults(done); });
    QCOMPARE(empty.errorCode, 4);
    QCOMPARE(empty.errorString, QStringLiteral("Cannot save an empty site sequence results!"));
}

ORVANE_TEST_MAIN(tst_DromilCoreResults)
#include "tst_DromilCoreResults.moc"
