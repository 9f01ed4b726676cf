/*
 * Runs a metrology engine on simulated converters and checks its calibration, its polling and its
 * acquisition windows. For each test or data row init() sets up a scratch folder, a simulated
 * platform, a calibration file and a started engine, in that order, and cleanup() takes them down
 * again. Tests reach the engine in two ways: ask() posts a request through Requester and waits for
 * the answer, while inEngine() runs a piece of code against the engine's members. Samples arrive
 * when a test feeds them, so the edges of a window can be checked to the single sample.
 */
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/TestRegistry.h"
#include "Linux/workers/I_MetrologyEngine.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/AwaitedAnswer.h"
#include "helpers/FileSizeLimit.h"
#include "helpers/MetTestSetup.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestMetrologyEngine.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Declared for queued signals with the other callbacks (CallbackTypes.h).
using Call = Lambda;

namespace {
// A path as the engine is given it; root->path() turns it into the real place inside the scratch
// folder.
const QString calPath = QStringLiteral("/home/root/Test/MET_Calibration.json");

// Raises the engine's slots as a queued call from another thread would, so
// that answers come back through the callback.
class Requester : public QObject
{
    Q_OBJECT

signals:
    void call(const Call& f);
};

}

class tst_I_MetrologyEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void calibrationAtStart_data();
    void calibrationAtStart();
    void setCalibration_data();
    void setCalibration();
    void savedCalibrationReadsBack();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void newCalibrationClearsRings();

    void stalledSamplesRaiseOneError();
    void silentWhileConvertersOff();

    void invalidRequestChangesNothing();
    void referencesChosen();
    void samplingRateFollowsFundamental();
    void failedRateChangeKeepsRealRate();
    void secondsWindowOnStatedSamples();
    void pulseWindowEndsAtCountedEdge();
    void pulsesAndSecondsEndAtFirstEdgeAfterTime();
    void interruptionEndsAcquisition_data();
    void interruptionEndsAcquisition();
    void stopKeepsSummaries();
    void queries();

private:
    void startEngine(const QString& path);
    template<typename Answer>
    Answer ask(const std::function<void(const std::function<void(Answer)>&)>& request);
    ErrorCodeString request(const MetAcquire& acquire, bool start = true);
    qint32 status();
    void waitForIdle();

    // Declared in the order of need: members are destroyed in reverse, so the requester and the
    // engine go before the platform and the folder they use, as in cleanup().
    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
    std::unique_ptr<StartedEngine> engine;
    std::unique_ptr<Requester> requester;
};

void tst_I_MetrologyEngine::initTestCase()
{
    // A queued signal copies its argument through the meta type system, so the type must be
    // registered before the first call is emitted.
    qRegisterMetaType<Call>("Call");
}

void tst_I_MetrologyEngine::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    // The factory is set for the whole process. It must be in place before the engine is built,
    // and cleanup() removes it once the engine is gone.
    PlatformFactory::set(platform);
    root->writeFile(calPath, QJsonDocument(MetTestSetup::calibration().toJsonObj()).toJson());
    startEngine(calPath);
}

void tst_I_MetrologyEngine::startEngine(const QString& path)
{
    // The old engine is destroyed before the new one is built. A plain assignment would construct
    // the second while the first still ran.
    requester.reset();
    engine.reset();
    engine = std::make_unique<StartedEngine>(path);
    requester = std::make_unique<Requester>();
    // The engine is the context object, so f runs in the engine's thread, and the connection ends
    // by itself when the engine is destroyed.
    connect(requester.get(), &Requester::call, engine->get(), [](const Call& f) { f(); });
}

void tst_I_MetrologyEngine::cleanup()
{
    // Requests stop first, then the engine, and last the platform and the folder it worked with.
    requester.reset();
    engine.reset();
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

// Turns an asynchronous request into a plain return value: the request is emitted to the engine
// together with a callback, and the test then waits for that callback. When no answer arrives in
// time it prints a warning and the test goes on with the value held by then, so a failed
// comparison after "no answer" means silence rather than a wrong result.
template<typename Answer>
Answer tst_I_MetrologyEngine::ask(const std::function<void(const std::function<void(Answer)>&)>& call)
{
    const AwaitedAnswer<Answer> answer{Answer{}};
    const std::function<void(Answer)> callback = answer.callback();
    // Both functions are captured by copy, because the lambda may run after this call has stopped
    // waiting and its locals are gone.
    emit requester->call([call, callback] { call(callback); });
    if (!answer.wait())
        qWarning("no answer");
    return answer.value();
}

ErrorCodeString tst_I_MetrologyEngine::request(const MetAcquire& acquire, bool start)
{
    TestMetrologyEngine* e = engine->get();
    // The capture copies the request, so the caller's object need not outlive the call.
    return ask<ErrorCodeString>([=](const eLambda& answer) { e->setAndStartAcquire(acquire, start, answer); });
}

// The tests meet two values: 0 when no acquisition runs and 3 while one does, which includes the
// time between the end of the window and the last results.
qint32 tst_I_MetrologyEngine::status()
{
    TestMetrologyEngine* e = engine->get();
    return ask<qint32>([=](const IntLambda& answer) { e->getStatus(answer); });
}

// ---- calibration ------------------------------------------------------------

void tst_I_MetrologyEngine::calibrationAtStart_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<bool>("resourceUsed");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<double>("gain");

    QJsonObject twelve = MetTestSetup::calibration().toJsonObj();
    QJsonArray chans = twelve.value("chan").toArray();
    // Two copies of channel 0 bring the ten channels to twelve. The test then expects ten, the
    // last of them with index 9.
    chans.append(chans.at(0));
    chans.append(chans.at(0));
    twelve.insert("chan", chans);

    QTest::newRow("no file: the compiled-in default")
        << QByteArray() << true << int(MetCalibration::MetVoltageChannel) << 1.0;
    QTest::newRow("twelve channels: cut to ten")
        << QJsonDocument(twelve).toJson() << false << int(MetCalibration::MetVoltageChannel)
        << MetTestSetup::unitsPerCount;
    QTest::newRow("not JSON: default channels")
        << QByteArray("{broken") << false << int(MetCalibration::MetUnknownChannel) << 1.0;
    // Refused by the calibration's own check: the default channels stay.
    QTest::newRow("revision 3.0.1r: default channels")
        << QByteArray(R"({"rev": "3.0.1r", "chan": [{"chanType": "voltage"}]})") << false
        << int(MetCalibration::MetUnknownChannel) << 1.0;
}

void tst_I_MetrologyEngine::calibrationAtStart()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, resourceUsed);
    QFETCH(int, firstType);
    QFETCH(double, gain);
    // init() has already started an engine on the good file. It is stopped before the file is
    // replaced, so that the new content is what the next engine reads.
    engine.reset();
    QFile::remove(root->path(calPath));
    if (!file.isEmpty())
        root->writeFile(calPath, file);
    // Read at construction and again when the worker starts.
    for (int reads = 0; reads < 2; ++reads) {
        // Each ignoreMessage() swallows one message and fails the test if that message never
        // comes, so queueing it in both rounds also proves that the file is read twice.
        if (resourceUsed)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Using default calibration$"));
        if (file.startsWith(R"({"rev": "3.0.1r")"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Calibration file refused"));
    }
    startEngine(calPath);

    // The calibration belongs to the engine, so it is copied out in one piece by code run there,
    // and the checks work on the copy.
    MetCalibration cal;
    (*engine)->inEngine([&] { cal = (*engine)->calStruct; });
    QCOMPARE(cal.chan.size(), 10);
    QCOMPARE(int(cal.chan.at(0).chanType), firstType);
    QCOMPARE(cal.chan.at(0).engCoef[1], gain);
    QCOMPARE(cal.chan.at(9)._chanIndex, 9);
}

void tst_I_MetrologyEngine::setCalibration_data()
{
    QTest::addColumn<MetCalibration>("calibration");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    MetCalibration eleven = MetTestSetup::calibration();
    eleven.chan.append(eleven.chan.first());
    MetCalibration badCompanion = MetTestSetup::calibration();
    // The valid channels are 0 to 9, so 10 is the first companion index that must be refused.
    badCompanion.chan[4].calPtsChan = 10;
    MetCalibration renumbered = MetTestSetup::calibration();
    renumbered.chan[2]._chanIndex = 7;
    // The changed gain makes this calibration differ from the one in force; otherwise the test
    // could not tell adopting it from ignoring it.
    renumbered.chan[2].engCoef[1] = 2e-6;

    QTest::newRow("eleven channels") << eleven << 4 << "Expecting 10 channels";
    QTest::newRow("fails its own check") << badCompanion << 4 << "Invalid calPtsChan";
    QTest::newRow("adopted, channels renumbered") << renumbered << 0 << "";
}

void tst_I_MetrologyEngine::setCalibration()
{
    QFETCH(MetCalibration, calibration);
    QFETCH(int, code);
    QFETCH(QString, message);
    TestMetrologyEngine* e = engine->get();
    MetCalibration before;
    e->inEngine([&] { before = e->calStruct; });
    QSignalSpy adopted(e, &I_MetrologyEngine::newMetCal);

    // The false means adopt without saving; the tests of the calibration file pass true.
    const ErrorCodeString answer
        = ask<ErrorCodeString>([=](const eLambda& cb) { e->setCalibration(calibration, false, cb); });
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, message);

    MetCalibration after;
    e->inEngine([&] { after = e->calStruct; });
    // In the renumbered row chan[2] was sent with index 7 and comes back with 2. This comparison
    // can hold only if it leaves _chanIndex out, which is why the index has its own check below.
    QCOMPARE(after, code == 0 ? calibration : before);
    QCOMPARE(adopted.count(), code == 0 ? 1 : 0);
    if (code == 0)
        QCOMPARE(after.chan.at(2)._chanIndex, 2);
}

void tst_I_MetrologyEngine::savedCalibrationReadsBack()
{
    TestMetrologyEngine* e = engine->get();
    MetCalibration calibration = MetTestSetup::calibration(true);
    // Sets this calibration apart from the one init() wrote, so that reading back the old file
    // would be noticed.
    calibration.technician = "saved";
    const ErrorCodeString answer
        = ask<ErrorCodeString>([=](const eLambda& cb) { e->setCalibration(calibration, true, cb); });
    QCOMPARE(answer, ErrorCodeString());
    QCOMPARE(MetCalibrationFile::read(root->path(calPath), 10), calibration);
    // Nothing but the file itself is left in its folder.
    QCOMPARE(QDir(QFileInfo(root->path(calPath)).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"MET_Calibration.json"});
    // A successful save starts exactly one program, sync. The failed saves below must not get that
    // far and start none.
    QCOMPARE(platform->simRunner().calls().size(), 1);
    QCOMPARE(platform->simRunner().calls().first().program, QString("sync"));
}

// A save that cannot complete answers its error, adopts nothing and leaves
// the old file whole: the new one is written beside it and renamed only once
// it is complete.
void tst_I_MetrologyEngine::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder missing") << true << 101 << "Failed to open ";
    QTest::newRow("write fails midway") << false << 103 << "Failed to write to ";
}

void tst_I_MetrologyEngine::failedSaveKeepsOldFile()
{
    QFETCH(bool, folderMissing);
    QFETCH(int, code);
    QFETCH(QString, message);
    const QString path = folderMissing ? QStringLiteral("/home/root/Nowhere/MET_Calibration.json") : calPath;
    // With the folder missing the engine is pointed at a file that does not exist, while the file
    // at calPath stays as init() wrote it and serves as the old file in both rows.
    startEngine(path);
    TestMetrologyEngine* e = engine->get();
    const QByteArray old = root->readFile(calPath);
    MetCalibration before;
    e->inEngine([&] { before = e->calStruct; });
    QSignalSpy adopted(e, &I_MetrologyEngine::newMetCal);

    MetCalibration calibration = MetTestSetup::calibration();
    // A name of 4000 characters makes the file far larger than the limit of 1000 bytes below, so
    // the write breaks off partway.
    calibration.technician = QString(4000, 'x');
    ErrorCodeString answer;
    {
        // The limit holds for the whole process, so the block ends it as soon as the answer is in.
        // RLIM_INFINITY leaves the row with the missing folder unlimited.
        const FileSizeLimit limit(folderMissing ? RLIM_INFINITY : 1000);
        answer = ask<ErrorCodeString>([=](const eLambda& cb) { e->setCalibration(calibration, true, cb); });
    }
    // The error names the file that was asked for, at its place in the scratch folder, although
    // the new content is first written beside it.
    QCOMPARE(answer.toString(), ErrorCodeString(code, message + root->path(path)).toString());
    QCOMPARE(root->readFile(calPath), old);
    QCOMPARE(adopted.count(), 0);
    MetCalibration after;
    e->inEngine([&] { after = e->calStruct; });
    QCOMPARE(after, before);
    QVERIFY(platform->simRunner().calls().isEmpty());
}

void tst_I_MetrologyEngine::newCalibrationClearsRings()
{
    TestMetrologyEngine* e = engine->get();
    e->source.setChannel(0, MetTestSetup::sine(100));
    e->feed(500);
    // The same calibration that init() put in the file: the rings are cleared on adoption as such,
    // not because a coefficient changed.
    const MetCalibration calibration = MetTestSetup::calibration();
    QCOMPARE(ask<ErrorCodeString>([=](const eLambda& cb) { e->setCalibration(calibration, false, cb); }),
             ErrorCodeString());
    const QVector<double> eng
        = ask<QVector<double>>([=](const DoubleArrayLambda& cb) { e->getEngData(0, cb); });
    const QVector<qint32> raw = ask<QVector<qint32>>([=](const IntArrayLambda& cb) { e->getRawData(0, cb); });
    // Both rings keep their full length of 4096 and read as zeros, including the 500 places filled
    // just before.
    QCOMPARE(eng, QVector<double>(4096, 0.0));
    QCOMPARE(raw, QVector<qint32>(4096, 0));
}

// ---- the poll ---------------------------------------------------------------

void tst_I_MetrologyEngine::stalledSamplesRaiseOneError()
{
    TestMetrologyEngine* e = engine->get();
    e->inEngine([e] { e->setAdcEnabled(true); });
    // One message is expected for six silent polls: the third raises the error, and the fourth to
    // sixth must not repeat it.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("No new ADC data$"));
    for (int poll = 0; poll < 6; ++poll)
        e->tick();
    QCOMPARE(e->errorsSeen, QVector<ErrorCodeString>{ErrorCodeString(3, "Critical internal ADC error!")});

    // One poll with samples re-arms it: three more silent ones raise it again.
    e->feed(10);
    e->tick();
    e->tick();
    // Two silent polls since the last samples are not enough; the error comes with the third.
    QCOMPARE(e->errorsSeen.size(), 1);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("No new ADC data$"));
    e->tick();
    QCOMPARE(e->errorsSeen.size(), 2);

    // A core that stops writing stalls the stream the same way.
    e->feed(10);
    // The fault is set after the feed, so those ten samples still re-arm the error. The 1000
    // offered next do not arrive, and the count of silent polls runs as before.
    e->source.setFault(SimAdcSampleSource::Stall);
    e->source.makeAvailable(1000);
    e->tick();
    e->tick();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("No new ADC data$"));
    e->tick();
    QCOMPARE(e->errorsSeen.size(), 3);
}

void tst_I_MetrologyEngine::silentWhileConvertersOff()
{
    TestMetrologyEngine* e = engine->get();
    // The converters refuse to be switched on, so adcEnabled must stay false even though true was
    // asked for.
    e->enableAnswer = ErrorCodeString(ERR_INTERNAL, "refused");
    e->inEngine([e] { e->setAdcEnabled(true); });
    bool enabled = true;
    e->inEngine([&] { enabled = e->adcEnabled; });
    QVERIFY(!enabled);
    // Twice the three silent polls that raise the error with the converters on.
    for (int poll = 0; poll < 6; ++poll)
        e->tick();
    QVERIFY(e->errorsSeen.isEmpty());
}

// ---- acquisition control -----------------------------------------------------

void tst_I_MetrologyEngine::invalidRequestChangesNothing()
{
    TestMetrologyEngine* e = engine->get();
    MetAcquire before;
    e->inEngine([&] { before = e->acqStruc; });
    MetAcquire bad = MetTestSetup::acquire();
    // Each bad request starts from a valid one and breaks a single field, so the message can be
    // tied to that field.
    bad.fundamentalFrequency = 70;
    QCOMPARE(request(bad), ErrorCodeString(4, "fundamentalFrequency cannot be greater than 65 Hz"));
    bad = MetTestSetup::acquire();
    bad.pulseIndex = 5;
    QCOMPARE(request(bad), ErrorCodeString(4, "pulseIndex cannot be greater than 4"));
    const MetAcquire after = ask<MetAcquire>([=](const MetAcquireLambda& cb) { e->getAcquire(cb); });
    QCOMPARE(after, before);
    // Both requests asked for a start, so 0 shows that a refused request does not start an
    // acquisition either.
    QCOMPARE(status(), 0);
}

void tst_I_MetrologyEngine::referencesChosen()
{
    TestMetrologyEngine* e = engine->get();
    QSignalSpy adopted(e, &I_MetrologyEngine::newAcquire);
    MetAcquire acquire;
    // Pair 2 is off and names channel 1, which still becomes the reference channel. The reference
    // pair is pair 1, the one switched on here.
    acquire.powerPair[1] = MetPowerPair(true, 2, NA, 4, NA, 1.0);
    acquire.powerPair[2] = MetPowerPair(false, 1, NA, 5, NA, 1.0);
    // Not started, yet the request is adopted and announced once with its references filled in.
    QCOMPARE(request(acquire, false), ErrorCodeString());
    const MetAcquire adoptedRequest = ask<MetAcquire>([=](const MetAcquireLambda& cb) { e->getAcquire(cb); });
    QCOMPARE(adoptedRequest.referenceChannel, 1); // disabled pairs count too
    QCOMPARE(adoptedRequest.referencePowPair, 1);
    QCOMPARE(adopted.count(), 1);
    QCOMPARE(adopted.first().first().value<MetAcquire>(), adoptedRequest);
}

void tst_I_MetrologyEngine::samplingRateFollowsFundamental()
{
    TestMetrologyEngine* e = engine->get();
    QCOMPARE(request(MetTestSetup::acquire(60)), ErrorCodeString());
    QCOMPARE(request(MetTestSetup::acquire(50)), ErrorCodeString());
    QCOMPARE(request(MetTestSetup::acquire(50)), ErrorCodeString());
    // Three requests, one call: the engine starts at the rate for 60 Hz, and the second request
    // for 50 Hz finds the rate already set.
    QCOMPARE(e->samplingRateCalls, QVector<double>{50});
    double rate = 0;
    e->inEngine([&] { rate = e->adcSamplingRate; });
    // The rate is 256 samples per cycle: 50 x 256 = 12800, against 60 x 256 = 15360.
    QCOMPARE(rate, 12800.0);
}

// The converters keep sampling at the old rate when a change is refused; the
// results must be computed with that rate, and the next request tries again.
void tst_I_MetrologyEngine::failedRateChangeKeepsRealRate()
{
    TestMetrologyEngine* e = engine->get();
    e->samplingRateAnswer = ErrorCodeString(ERR_INTERNAL, "rate refused");
    e->source.setChannel(0, MetTestSetup::sine(100));
    e->source.setChannel(3, MetTestSetup::sine(5));
    QCOMPARE(request(MetTestSetup::acquire(50)), ErrorCodeString(ERR_INTERNAL, "rate refused"));
    QCOMPARE(status(), 3); // the request stands and the acquisition runs
    e->feed(3000);
    double rate = 0;
    e->inEngine([&] { rate = e->adcSamplingRate; });
    QCOMPARE(rate, 15360.0);
    // back() on an empty container is undefined, so this check has to come before the two below.
    QVERIFY(!e->fdSeen.empty());
    // A block of 1024 samples lasts 0.0667 s at the real 15360 per second; computed with the
    // refused 12800 it would come out as 0.08 s.
    QCOMPARE(e->fdSeen.back().chanInst.at(0).seconds, 1024 / 15360.0);
    QVERIFY(qAbs(e->fdSeen.back().chanInst.at(0).acRms - 100) < 1e-6);

    e->samplingRateAnswer = ErrorCodeString();
    QCOMPARE(request(MetTestSetup::acquire(50)), ErrorCodeString());
    // The refused rate was not taken as set, so the same request calls for it a second time.
    QCOMPARE(e->samplingRateCalls, (QVector<double>{50, 50}));
}

namespace {
// The window's start and end as positions in the ring of 4096 samples, for both kinds of results.
// A marker reads -1 until it is set.
struct Markers
{
    double tdStart, fdStart, tdEnd, fdEnd;
    bool looking;
};

Markers markersOf(TestMetrologyEngine* e)
{
    Markers m{};
    // All five are read in one call, so they belong to the same moment.
    e->inEngine([&] {
        m = {e->tdStartMeasureIndex, e->fdStartMeasureIndex, e->tdEndMeasureIndex, e->fdEndMeasureIndex,
             e->lookingForPulses};
    });
    return m;
}

void feedSite(TestMetrologyEngine* e)
{
    // 120 and 5 with 30 degrees between them give a real power of 600 x cos 30, about 519.6, which
    // the energy check below relies on.
    e->source.setChannel(0, MetTestSetup::sine(120));
    e->source.setChannel(3, MetTestSetup::sine(5, -30));
}
}

void tst_I_MetrologyEngine::waitForIdle()
{
    // Feeds at most ten blocks, 10240 samples, and asks for the status before each. It returns
    // without complaint if the engine is still busy, so a test that needs it idle checks status()
    // afterwards.
    for (int block = 0; block < 10 && status() != 0; ++block)
        (*engine)->feed(1024);
}

// At 60 Hz a 2 s window opens 1025 samples after the request and closes
// 30720 samples later.
void tst_I_MetrologyEngine::secondsWindowOnStatedSamples()
{
    TestMetrologyEngine* e = engine->get();
    feedSite(e);
    // More samples than the ring holds, so the window opens after the ring has wrapped once.
    e->feed(5000);
    MetAcquire acquire = MetTestSetup::acquire(60);
    acquire.seconds = 2;
    QCOMPARE(request(acquire), ErrorCodeString());
    qint64 requestedAt = 0;
    e->inEngine([&] { requestedAt = e->vecCounter; });
    // Sample 1025 after the request lies 1024 places on, and the marker sits 20 places before it.
    // For a count of 5000 that is 6004, or 1908 in the ring.
    const double opening = (requestedAt + 1025 - 1 - 20) % 4096;

    e->feed(1024);
    // One sample short of the opening, so the marker must still be unset; the next sample sets it.
    QCOMPARE(markersOf(e).tdStart, -1.0);
    e->feed(1);
    QCOMPARE(markersOf(e).tdStart, opening);
    QCOMPARE(markersOf(e).fdStart, opening);
    // 2 s at 15360 samples per second are 30720; again one is held back to show that the window
    // does not close early.
    e->feed(30720 - 1);
    QVERIFY(markersOf(e).looking);
    QCOMPARE(markersOf(e).tdEnd, -1.0);
    e->feed(1);
    QVERIFY(!markersOf(e).looking);
    // 30720 is seven and a half rings, so the end lies 2048 places past the opening: 3956 for an
    // opening at 1908.
    QCOMPARE(markersOf(e).tdEnd, std::fmod(opening + 30720, 4096));
    QCOMPARE(markersOf(e).fdEnd, std::fmod(opening + 30720, 4096));
    // The window is closed, but the acquisition still counts as running until waitForIdle() has
    // fed the samples its last results need.
    QCOMPARE(status(), 3);

    waitForIdle();
    QCOMPARE(status(), 0);
    const MetTdResults td = ask<MetTdResults>([=](const MetTdResultLambda& cb) { e->getTdResults(cb); });
    const MetFdResults fd = ask<MetFdResults>([=](const MetFdResultLambda& cb) { e->getFdResults(cb); });
    QVERIFY(qAbs(td.getPeriod() - 2.0) < 1e-12);
    QVERIFY(qAbs(fd.getPeriod() - 2.0) < 1e-12);
    // 2 s hold 120 cycles of 60 Hz, and the 30720 samples make 30 blocks of 1024.
    QVERIFY(qAbs(td.powerSum[0].numTds - 120) < 1e-9);
    QVERIFY(qAbs(td.getFrequency() - 60) < 1e-9);
    QCOMPARE(fd.powerSum[0].numFds, 30.0);
    QVERIFY(qAbs(td.chanSum.at(0).seconds - 2.0) < 1e-12);
    // Energy is in watt-hours: 519.6 W for 2 s, divided by 3600, is about 0.289.
    QVERIFY(qAbs(fd.powerSum[0].realEnergy - 2.0 * 600 * std::cos(M_PI / 6) / 3600) < 1e-9);
}

// Ten pulses: from the first counted edge to the tenth after it.
void tst_I_MetrologyEngine::pulseWindowEndsAtCountedEdge()
{
    TestMetrologyEngine* e = engine->get();
    feedSite(e);
    const double pulseRate = 7;
    e->source.setPulseTrain(2, {pulseRate, 0.0123});
    MetAcquire acquire = MetTestSetup::acquire(60);
    acquire.pulses = 10;
    acquire.pulseIndex = 2;
    QCOMPARE(request(acquire), ErrorCodeString());
    // About 2.13 s of samples, enough for the ten periods of 1/7 s, some 1.43 s in all, and the
    // wait for the first edge.
    e->feed(15360 * 2 + 2000);
    QVERIFY(!markersOf(e).looking);
    // Eleven signals for ten pulses: the edge that opens the window is signalled too, but not
    // counted as a pulse.
    QCOMPARE(e->pulseSignals, 11);
    waitForIdle();
    QCOMPARE(status(), 0);
    const MetTdResults td = ask<MetTdResults>([=](const MetTdResultLambda& cb) { e->getTdResults(cb); });
    const MetFdResults fd = ask<MetFdResults>([=](const MetFdResultLambda& cb) { e->getFdResults(cb); });
    QCOMPARE(td.getNumPulses(), 10);
    QCOMPARE(fd.getNumPulses(), 10);
    // The message prints 17 digits, as a deviation near 1e-9 would vanish in the default format.
    QVERIFY2(qAbs(td.getPeriod() - 10 / pulseRate) < 1e-9, qPrintable(QString::number(td.getPeriod(), 'g', 17)));
    QVERIFY(qAbs(fd.getPeriod() - 10 / pulseRate) < 1e-9);
    QCOMPARE(e->pulseSignals, 11); // no more once the window closed
}

void tst_I_MetrologyEngine::pulsesAndSecondsEndAtFirstEdgeAfterTime()
{
    TestMetrologyEngine* e = engine->get();
    feedSite(e);
    e->source.setPulseTrain(0, {3, 0.5});
    MetAcquire acquire = MetTestSetup::acquire(60);
    acquire.pulses = 1;
    // The single pulse asked for is complete after a third of a second, so it is the time that
    // keeps the window open.
    acquire.seconds = 1;
    QCOMPARE(request(acquire), ErrorCodeString());
    e->feed(15360 * 3);
    waitForIdle();
    const MetFdResults fd = ask<MetFdResults>([=](const MetFdResultLambda& cb) { e->getFdResults(cb); });
    // Edges every third of a second: the first at or after 1 s is the third.
    QVERIFY(qAbs(fd.getPeriod() - 1.0) < 1e-9);
    // The result counts the pulses that really fell into the window, not the one requested.
    QCOMPARE(fd.getNumPulses(), 3);
}

void tst_I_MetrologyEngine::interruptionEndsAcquisition_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("stop") << "stop";
    QTest::newRow("converters on") << "enable";
    QTest::newRow("converters off") << "disable";
    QTest::newRow("resync") << "resync";
    QTest::newRow("request without start") << "request";
    QTest::newRow("new calibration") << "calibration";
}

// Every one of these drops the window's markers: an acquisition left running
// would report "acquiring" for ever.
void tst_I_MetrologyEngine::interruptionEndsAcquisition()
{
    QFETCH(QString, action);
    TestMetrologyEngine* e = engine->get();
    feedSite(e);
    QCOMPARE(request(MetTestSetup::acquire()), ErrorCodeString());
    e->feed(3000);
    // Proves that an acquisition is running; without it a row could pass with nothing to
    // interrupt.
    QCOMPARE(status(), 3);
    const MetCalibration calibration = MetTestSetup::calibration();
    const MetAcquire acquire = MetTestSetup::acquire();
    // The last branch serves the "calibration" row. The empty callbacks drop the answers, as the
    // effect is read from status() below.
    e->inEngine([&] {
        if (action == "stop")
            e->stopAcquire();
        else if (action == "enable")
            e->setAdcEnabled(true);
        else if (action == "disable")
            e->setAdcEnabled(false);
        else if (action == "resync")
            e->reSyncAdcs();
        else if (action == "request")
            e->setAndStartAcquire(acquire, false, eLambda());
        else
            e->setCalibration(calibration, false, eLambda());
    });
    QCOMPARE(status(), 0);
    // Further samples must not bring the dropped acquisition back.
    e->feed(5000);
    QCOMPARE(status(), 0);
}

void tst_I_MetrologyEngine::stopKeepsSummaries()
{
    TestMetrologyEngine* e = engine->get();
    feedSite(e);
    QCOMPARE(request(MetTestSetup::acquire()), ErrorCodeString());
    e->feed(8000);
    e->inEngine([e] { e->stopAcquire(); });
    const MetFdResults stopped = ask<MetFdResults>([=](const MetFdResultLambda& cb) { e->getFdResults(cb); });
    // 8000 samples hold almost eight blocks, so the stopped summary has real content and the
    // comparison below is not one of two empty results.
    QVERIFY(stopped.powerSum[0].numFds > 4);
    // Samples keep coming after the stop, and none of them may be added to the summaries.
    e->feed(4000);
    const MetFdResults later = ask<MetFdResults>([=](const MetFdResultLambda& cb) { e->getFdResults(cb); });
    QCOMPARE(later.powerSum, stopped.powerSum);
    QCOMPARE(later.chanSum, stopped.chanSum);
}

void tst_I_MetrologyEngine::queries()
{
    TestMetrologyEngine* e = engine->get();
    feedSite(e);
    // Gives channel 1 a signal of its own; if it equalled channel 0, the check of the wrapped
    // channel number would prove little.
    e->source.setChannel(1, MetTestSetup::sine(50));
    QCOMPARE(request(MetTestSetup::acquire()), ErrorCodeString());
    e->feed(20000);

    // The inner lambda copies chan, since it runs later in the engine's thread.
    const auto eng = [&](quint8 chan) {
        return ask<QVector<double>>([=](const DoubleArrayLambda& cb) { e->getEngData(chan, cb); });
    };
    // Channel numbers wrap at ten: 11 answers as channel 1, and 10 below as channel 0.
    QCOMPARE(eng(11), eng(1));
    QVERIFY(eng(1) != eng(0));
    const QVector<qint32> raw = ask<QVector<qint32>>([=](const IntArrayLambda& cb) { e->getRawData(10, cb); });
    QCOMPARE(raw.size(), 4096);
    QCOMPARE(raw, ask<QVector<qint32>>([=](const IntArrayLambda& cb) { e->getRawData(0, cb); }));

    const QVector<MetTdPower> td
        = ask<QVector<MetTdPower>>([=](const MetTdPowerLambda& cb) { e->getTdInstPower(3, cb); });
    const QVector<MetFdPower> fd
        = ask<QVector<MetFdPower>>([=](const MetFdPowerLambda& cb) { e->getFdInstPower(0, cb); });
    // The full arrays are returned, 512 slots for cycles and 128 for blocks, whether or not a slot
    // has been filled.
    QCOMPARE(td.size(), 512);
    QCOMPARE(fd.size(), 128);
    // Slot order: the first measured cycle and block sit in slot 0.
    QVERIFY(td.at(0).nthMeasurement > 0 && td.at(0).nthMeasurement <= 1);
    QVERIFY(td.at(1).nthMeasurement > td.at(0).nthMeasurement);
    // A slot not yet reached reads -1: 20000 samples hold 78 cycles of 256 at most, so slot 200 is
    // still unused.
    QCOMPARE(td.at(200).nthMeasurement, -1.0);
    QVERIFY(fd.at(0).nthMeasurement > 0 && fd.at(0).nthMeasurement <= 1);
    QVERIFY(qAbs(fd.at(1).iAcRms - 5) < 1e-6);
}

ORVANE_TEST_GUILESS_MAIN(tst_I_MetrologyEngine)
#include "tst_I_MetrologyEngine.moc"
