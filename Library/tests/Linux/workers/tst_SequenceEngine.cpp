/*
 * Drives SequenceEngine call by call on a fake bench and compares what it queues, files and asks
 * of the unit. start() turns a sequence into one run per iteration and, for CT tests, per phase;
 * the first run starts at once and the rest wait in the queue. tick() steps the procedure
 * registered for the running test's type, and the procedure calls finishTest() to file its result
 * and move on. The bench holds the shared state: setup, active result, prompt, clock, filed
 * results and a list of calls. A test's own ticks decide how far a sequence gets.
 */
#include "Linux/workers/SequenceEngine.h"
#include "Linux/workers/StationSequenceRecords.h"
#include "helpers/FakeTestBench.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

namespace {
using S = KevaruStatus;
using T = TestSetup;
using Bench = FakeTestBench<>;

// Type and iteration count are what the tests vary. The tag is fixed so that
// startPlansAndRunsTheFirstTest() can tell what the engine makes of it.
TestSetup setupOf(T::TestType type, qint32 iterations = 1)
{
    TestSetup setup;
    setup.testType = type;
    setup.testIterations = iterations;
    setup.wfgSetupName = QStringLiteral("FL");
    setup.mtTag = QStringLiteral("tag");
    return setup;
}

Sequence sequenceOf(const QVector<TestSetup>& setups)
{
    // Service and tolerance keep their defaults, which start() accepts on the station from
    // stationOf(); a test that cares about either sets it on the returned sequence.
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Check");
    sequence.setups = setups;
    return sequence;
}

// A three-CT service; a station with a key unless told otherwise.
MeterStation stationOf(qint64 key = 41)
{
    MeterStation station;
    // A key of 0 stands for a station that has not been saved, which changes how the next sequence
    // treats the results already there. No VT is added either, and the refusal of a VT-only
    // sequence depends on that.
    station.recordKey = key;
    station.meterStationId = QStringLiteral("ST-1");
    station.stationService = QStringLiteral("4-Wire, Wye");
    // A tolerance of -1 in a sequence or a setup is replaced by this class when the sequence
    // starts.
    station.meter.meterAccuracyClass = 0.2;
    return station;
}

// The runs in the queue, as index.iteration.phase.
QStringList runsOf(const QVector<TestSetup>& queue)
{
    // In a queued run testIterations holds the index of that iteration, not how many there are. A
    // meter test set up with two iterations starts as 0.0.0 and leaves 0.1.0 in the queue.
    QStringList runs;
    for (const TestSetup& run : queue)
        runs << QStringLiteral("%1.%2.%3").arg(run.testIndex).arg(run.testIterations).arg(run.phase);
    return runs;
}

// The meter and CT results filed, as index.iteration.phase with the error.
QStringList filedOf(const MeterStationSequenceResult& results)
{
    // An empty error leaves a trailing blank that trimmed() removes, so a run that finished
    // without an error reads "0.0.0" and a failed one "0.0.0 " followed by its text.
    QStringList filed;
    for (const MeterTestResult& r : results.meterSequenceResult.results)
        filed << QStringLiteral("%1.%2.0 %3").arg(r.testIndex).arg(r.testIteration).arg(r.testError).trimmed();
    // CT results sit in one list per phase, so the phase comes from the loop. The CT entries
    // follow the meter entries whatever the order they were filed in, which matters when an
    // expected list is written down.
    for (int phase = 0; phase < 3; ++phase) {
        for (const CtTestResult& r : results.ctSequenceResult[phase].results)
            filed << QStringLiteral("%1.%2.%3 %4").arg(r.testIndex).arg(r.testIteration).arg(phase).arg(r.testError).trimmed();
    }
    return filed;
}

// A bench whose procedures finish their test on the first step.
std::unique_ptr<Bench> benchFinishingEveryTest()
{
    auto bench = std::make_unique<Bench>();
    bench->stationRecord = stationOf();
    // The procedure captures the plain pointer because the unique_ptr is a local that goes away on
    // return, while the bench on the heap stays where it is. The procedure lives in that bench's
    // own engine and so cannot outlast it.
    Bench* b = bench.get();
    b->engine.addProcedure({T::MeterAccuracy, T::MeterDrive, T::CtRatio}, [b] { b->engine.finishTest(); });
    return bench;
}

// The text a run is filed with when it is skipped. toString() puts the error code in front of the
// words, as in "3: board" in spoiltFigures_data().
const QString skipped = ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")).toString();
}

// The engine on a fake bench: what it plans, which procedure it steps, what
// it files and what it asks of the unit between tests, on a skip, a cancel,
// a redo and a save.
class tst_SequenceEngine : public QObject
{
    Q_OBJECT

private slots:
    void startRefuses_data();
    void startRefuses();
    void startPlansAndRunsTheFirstTest();
    void unsavedStationKeepsEarlierResultsOpen();
    void betweenTests_data();
    void betweenTests();
    void skipFilesTheRestOfTheTest();
    void cancelFilesEverythingLeft();
    void failureReply_data();
    void failureReply();
    void unknownTestTypeEndsTheSequence();
    void redo_data();
    void redo();
    void redoEstimatesAPrimaryAgain();
    void save_data();
    void save();
    void spoiltFigures_data();
    void spoiltFigures();
    void lossAfterTheTestIsFiledSpoilsNothing();
    void programRulesEndThroughTheCancel();
    void programRefusesSkipAndCancel_data();
    void programRefusesSkipAndCancel();
    void abortFilesTheFaultUnsaved();
    void windDown_data();
    void windDown();
    void faultWhileWindingDownOnlyWaits();
};

void tst_SequenceEngine::startRefuses_data()
{
    // The first column names the one thing startRefuses() puts wrong; the other two are the answer
    // expected for it.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("unit not ready") << "notReady" << qint32(ERR_BUSY) << "Device is busy";
    QTest::newRow("other service") << "service" << qint32(ERR_BAD_DATA)
                                   << "The meter site has a difference service than the sequence setup";
    QTest::newRow("only VT tests, no VT") << "vtOnly" << qint32(ERR_BAD_DATA)
                                          << "Cannot run a sequence with only VT tests on a site with no VTs";
    QTest::newRow("unit cannot run it") << "unfit" << qint32(ERR_BAD_DATA) << "cannot run";
}

void tst_SequenceEngine::startRefuses()
{
    QFETCH(QString, refusal);
    QFETCH(qint32, code);
    QFETCH(QString, text);
    Bench bench;
    bench.stationRecord = stationOf();
    // Starts from a sequence that would be accepted, so that the single change made below is what
    // causes the refusal.
    Sequence sequence = sequenceOf({setupOf(T::MeterAccuracy)});
    if (refusal == QLatin1String("notReady"))
        bench.notReady = ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    if (refusal == QLatin1String("service"))
        sequence.service = QStringLiteral("3-Wire, Delta");
    if (refusal == QLatin1String("vtOnly"))
        sequence = sequenceOf({setupOf(T::VtVerification)});
    if (refusal == QLatin1String("unfit"))
        bench.unfit = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("cannot run"));

    const ErrorCodeString answer = bench.engine.start(sequence);
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, text);
    // A refused start must leave no trace: no sequence mode, no planned runs and no call to the
    // unit.
    QVERIFY(!bench.inSequenceMode());
    QVERIFY(bench.engine.queue().isEmpty());
    QVERIFY(bench.calls.isEmpty());
}

void tst_SequenceEngine::startPlansAndRunsTheFirstTest()
{
    Bench bench;
    bench.stationRecord = stationOf();
    bench.at = {45.5, -73.6};
    QStringList stepped;
    // These procedures only note that they were stepped and never finish, so the first test stays
    // the running one through both ticks.
    bench.engine.addProcedure({T::MeterAccuracy}, [&] { stepped << QStringLiteral("meter"); });
    bench.engine.addProcedure({T::CtRatio}, [&] { stepped << QStringLiteral("ct"); });
    TestSetup meter = setupOf(T::MeterAccuracy, 2);
    // -1 asks for the station's accuracy class, here on the setup and further down on the
    // sequence. Both have to come out as 0.2.
    meter.mtTolerance = -1;
    Sequence sequence = sequenceOf({meter, setupOf(T::CtRatio)});
    sequence.service = QStringLiteral("Universal");
    sequence.tolerance = -1;

    QCOMPARE(bench.engine.start(sequence).errorCode, qint32(ERR_NONE));
    QVERIFY(bench.inSequenceMode());
    QVERIFY(!bench.resultsSaved);
    // The first run has already left the queue and started. What remains is the second meter
    // iteration and then the CT test split into its three phases.
    QCOMPARE(runsOf(bench.engine.queue()), QStringList({"0.1.0", "1.0.0", "1.0.1", "1.0.2"}));
    // start() prepares the unit for the first run but does not step its procedure; that waits for
    // the first tick.
    QCOMPARE(bench.calls, QStringList{"start 0.0.0"});
    // The universal sequence takes the station's service and its class.
    QCOMPARE(bench.sequenceRecord.service, QStringLiteral("4-Wire, Wye"));
    QCOMPARE(bench.sequenceRecord.tolerance, 0.2);
    QCOMPARE(bench.setup.mtTolerance, 0.2);
    QCOMPARE(bench.setup.mtTag, QStringLiteral("tag*"));
    QCOMPARE(bench.results.meterStationKey, qint64(41));
    QCOMPARE(bench.results.userName, QStringLiteral("tech"));
    QCOMPARE(bench.results.deviceSerial, QStringLiteral("SN-7"));
    QCOMPARE(bench.results.gpsLatitude, 45.5);
    QCOMPARE(bench.result.testType(), T::MeterAccuracy);

    bench.engine.tick();
    QCOMPARE(stepped, QStringList{"meter"});
    // A prompt holds the procedure.
    bench.setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Look"));
    bench.engine.tick();
    QCOMPARE(stepped, QStringList{"meter"});
}

void tst_SequenceEngine::unsavedStationKeepsEarlierResultsOpen()
{
    auto bench = benchFinishingEveryTest();
    // Replaces the helper's station, which has a key, with one whose key is 0.
    bench->stationRecord = stationOf(0);
    QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::MeterDrive)})).errorCode, qint32(ERR_NONE));
    bench->engine.tick();
    QCOMPARE(filedOf(bench->results), QStringList{"0.0.0"});
    QVERIFY(!bench->inSequenceMode());

    // Sequence mode has ended, but the results cannot belong to a saved station yet, so this start
    // adds to them. The new test gets index 1 and its setup is appended to the sequence record,
    // which then holds two.
    QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::MeterDrive)})).errorCode, qint32(ERR_NONE));
    bench->engine.tick();
    // The second sequence's test follows the first's rather than replacing it.
    QCOMPARE(filedOf(bench->results), QStringList({"0.0.0", "1.0.0"}));
    QCOMPARE(bench->sequenceRecord.setups.size(), 2);
}

void tst_SequenceEngine::betweenTests_data()
{
    // One tick finishes the first run; the columns then give the calls made up to that point, the
    // prompt left open and whether the sequence is still running.
    QTest::addColumn<QVector<TestSetup>>("setups");
    QTest::addColumn<qint32>("delaySeconds");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<qint32>("waitState");
    QTest::addColumn<bool>("running");

    const QVector<TestSetup> twoMeterTests{setupOf(T::MeterAccuracy), setupOf(T::MeterAccuracy)};
    // Between two meter tests the unit is powered off and the next run is held back, so no "start
    // 1.0.0" appears until the operator continues.
    QTest::newRow("next test waits for continue")
        << twoMeterTests << 0 << false << QStringList({"start 0.0.0", "powerOff wait", "acquire 0 0 armed"})
        << qint32(S::ZV_WAIT_PAUSED) << true;
    // With a delay configured the engine waits on a timer in place of the operator. The setting is
    // in seconds and the call in milliseconds, so 3 becomes "delay 3000".
    QTest::newRow("next test after the delay")
        << twoMeterTests << 3 << false
        << QStringList({"start 0.0.0", "powerOff wait", "acquire 0 0 armed", "delay 3000"}) << qint32(S::ZV_WAIT_DELAY)
        << true;
    // Phases of one CT test follow each other without a power-off or a pause.
    QTest::newRow("next phase at once") << QVector<TestSetup>{setupOf(T::CtRatio)} << 0 << false
                                        << QStringList({"start 0.0.0", "start 0.0.1"}) << qint32(S::ZV_WAIT_NONE)
                                        << true;
    QTest::newRow("a drive test goes on at once")
        << QVector<TestSetup>{setupOf(T::MeterDrive), setupOf(T::MeterAccuracy)} << 0 << false
        << QStringList({"start 0.0.0", "start 1.0.0"}) << qint32(S::ZV_WAIT_NONE) << true;
    QTest::newRow("last test") << QVector<TestSetup>{setupOf(T::MeterAccuracy)} << 0 << false
                               << QStringList({"start 0.0.0", "beep", "idle"}) << qint32(S::ZV_WAIT_NONE) << false;
    // The notes prompt is opened although the sequence has already ended, so an open prompt does
    // not imply a running sequence.
    QTest::newRow("last test asks for notes")
        << QVector<TestSetup>{setupOf(T::MeterAccuracy)} << 0 << true << QStringList({"start 0.0.0", "beep", "idle"})
        << qint32(S::ZV_WAIT_FOR_STRING_REPLY) << false;
}

void tst_SequenceEngine::betweenTests()
{
    QFETCH(QVector<TestSetup>, setups);
    QFETCH(qint32, delaySeconds);
    QFETCH(bool, notes);
    QFETCH(QStringList, calls);
    QFETCH(qint32, waitState);
    QFETCH(bool, running);
    auto bench = benchFinishingEveryTest();
    // Both settings are read when a test ends, so they have to be in place before the tick that
    // finishes the run.
    bench->settings.delayBetweenTestsSeconds = delaySeconds;
    bench->settings.captureTestNotes = notes;
    QCOMPARE(bench->engine.start(sequenceOf(setups)).errorCode, qint32(ERR_NONE));

    bench->engine.tick();
    QCOMPARE(bench->calls, calls);
    QCOMPARE(bench->prompt.state(), waitState);
    QCOMPARE(bench->inSequenceMode(), running);
    QVERIFY(!filedOf(bench->results).isEmpty());
    QCOMPARE(filedOf(bench->results).first(), QStringLiteral("0.0.0"));
}

void tst_SequenceEngine::skipFilesTheRestOfTheTest()
{
    Bench bench;
    bench.stationRecord = stationOf();
    // With no sequence running a skip is turned down and files nothing.
    QCOMPARE(bench.engine.skip().errorString, QStringLiteral("Not in sequence mode"));
    QCOMPARE(bench.engine.start(sequenceOf({setupOf(T::MeterAccuracy, 2), setupOf(T::MeterDrive)})).errorCode,
             qint32(ERR_NONE));

    QCOMPARE(bench.engine.skip().errorCode, qint32(ERR_NONE));
    // The running iteration and the queued one both belong to test 0, so a single skip files both.
    // The drive test then becomes the current one, which is why the queue is empty while the
    // sequence still runs.
    QCOMPARE(filedOf(bench.results), QStringList({"0.0.0 " + skipped, "0.1.0 " + skipped}));
    QCOMPARE(bench.setup.testIndex, 1);
    QVERIFY(bench.engine.queue().isEmpty());
    QVERIFY(bench.inSequenceMode());
}

void tst_SequenceEngine::cancelFilesEverythingLeft()
{
    auto bench = benchFinishingEveryTest();
    bench->at = {45.5, -73.6};
    QCOMPARE(bench->engine.cancel(ErrorCodeString(ERR_BATTERY_LOW, QStringLiteral("Low battery"))).errorString,
             QStringLiteral("Not in sequence mode"));
    QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::MeterDrive), setupOf(T::CtRatio)})).errorCode,
             qint32(ERR_NONE));
    // Finishes the drive test, which goes straight on to the first CT phase. The cancel below
    // therefore meets one finished run, one running and two queued.
    bench->engine.tick();
    // Moves the clock on so that the end times checked below can only come from the cancel, not
    // from the start.
    bench->clock = bench->clock.addSecs(600);

    const ErrorCodeString lowBattery(ERR_BATTERY_LOW, QStringLiteral("Low battery"));
    QCOMPARE(bench->engine.cancel(lowBattery).errorCode, qint32(ERR_NONE));
    const QString error = lowBattery.toString();
    // The finished drive test keeps its result; the rest are filed with the error.
    QCOMPARE(filedOf(bench->results),
             QStringList({"0.0.0", "1.0.0 " + error, "1.0.1 " + error, "1.0.2 " + error}));
    QCOMPARE(bench->results.endTime, bench->clock);
    QCOMPARE(bench->results.ctSequenceResult[2].endTime, bench->clock);
    QCOMPARE(bench->results.gpsLongitude, -73.6);
    QVERIFY(!bench->inSequenceMode());
    QCOMPARE(bench->calls.last(), QStringLiteral("idle"));
    // Ending a sequence also clears the current setup, so a later tick has no test type to look up
    // a procedure for.
    QCOMPARE(bench->setup.testType, T::TestTypeUnknown);
    QVERIFY(bench->engine.queue().isEmpty());
}

void tst_SequenceEngine::failureReply_data()
{
    QTest::addColumn<qint32>("failure");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("running");
    QTest::addColumn<qint32>("subState");
    QTest::addColumn<int>("steps");
    // The subState column is compared only when the sequence goes on; in the rows that end it the
    // value has no effect.
    QTest::newRow("declined") << qint32(ERR_WRONG_STATE) << "no" << false << 7 << 0;
    QTest::newRow("try again") << qint32(ERR_WRONG_STATE) << "yes" << true << 7 << 1;
    // Open circuit and missing feedback send the procedure back to sub-state 0, so it begins
    // again. Other failures resume at the sub-state where they happened, 7 here.
    QTest::newRow("open circuit restarts the test") << qint32(ERR_WFG_OPEN_CIRCUIT) << "yes" << true << 0 << 1;
    QTest::newRow("feedback restarts the test") << qint32(ERR_WFG_FEEDBACK) << "yes" << true << 0 << 1;
    QTest::newRow("option the procedure refuses") << qint32(ERR_WRONG_STATE) << "option 0" << false << 7 << 0;
    QTest::newRow("option the procedure takes") << qint32(ERR_WRONG_STATE) << "option 2" << true << 7 << 1;
}

void tst_SequenceEngine::failureReply()
{
    QFETCH(qint32, failure);
    QFETCH(QString, reply);
    QFETCH(bool, running);
    QFETCH(qint32, subState);
    QFETCH(int, steps);
    Bench bench;
    bench.stationRecord = stationOf();
    int stepped = 0;
    QVector<qint32> options;
    // The second callback decides about a multi-option reply: true lets the test go on, false
    // gives it up. In this test option 0 is the one it refuses.
    bench.engine.addProcedure({T::MeterAccuracy}, [&] { ++stepped; },
                              [&](qint32 option) {
                                  options << option;
                                  return option != 0;
                              });
    QCOMPARE(bench.engine.start(sequenceOf({setupOf(T::MeterAccuracy)})).errorCode, qint32(ERR_NONE));
    // Any sub-state other than 0 will do; it makes a restart distinguishable from a resume.
    bench.setSubState(7);
    if (reply.startsWith(QLatin1String("option"))) {
        bench.setFailure(ErrorCodeString(failure, QStringLiteral("Low load")));
        bench.setPrompt(S::ZV_WAIT_FOR_MULTI_OPTION_REPLY, QStringLiteral("Low load"));
        // The option number is the last character of the reply, so "option 2" answers with 2.
        QCOMPARE(bench.prompt.answerMultiOption(reply.right(1).toInt()).errorCode, qint32(ERR_NONE));
    } else {
        bench.failurePrompt(failure, QStringLiteral("Check"), QStringLiteral("CANCEL"), QStringLiteral("TRY AGAIN"));
        QCOMPARE(bench.prompt.answerBool(reply == QLatin1String("yes")).errorCode, qint32(ERR_NONE));
    }

    // The reply is acted on in this tick and not when it is given. If the test goes on, its
    // procedure is stepped within the same tick, hence one step in those rows and none in the
    // others.
    bench.engine.tick();
    QCOMPARE(bench.inSequenceMode(), running);
    QCOMPARE(stepped, steps);
    // A declined test is filed as skipped rather than with the failure's own text. It was the only
    // test, so the sequence ends with it.
    if (running)
        QCOMPARE(bench.subState(), subState);
    else
        QCOMPARE(filedOf(bench.results), QStringList{"0.0.0 " + skipped});
    // The option callback must be asked for multi-option replies and left alone for yes and no.
    QCOMPARE(options.isEmpty(), !reply.startsWith(QLatin1String("option")));
    // The failure is answered once.
    QCOMPARE(bench.failure.errorCode, qint32(ERR_NONE));
}

void tst_SequenceEngine::unknownTestTypeEndsTheSequence()
{
    Bench bench;
    bench.stationRecord = stationOf();
    // No procedure is registered for this type. start() does not check for that, so the gap comes
    // to light at the first tick, which ends the sequence with an error message instead of leaving
    // it stuck.
    QCOMPARE(bench.engine.start(sequenceOf({setupOf(T::MeterDemand)})).errorCode, qint32(ERR_NONE));
    bench.engine.tick();
    QVERIFY(!bench.inSequenceMode());
    QCOMPARE(bench.prompt.state(), qint32(S::ZV_WAIT_ERROR_MSG));
    QCOMPARE(bench.prompt.message(), QStringLiteral("Internal error! Unknown test type!"));
}

void tst_SequenceEngine::redo_data()
{
    QTest::addColumn<qint32>("index");
    QTest::addColumn<qint32>("redoMode");
    QTest::addColumn<qint32>("phase");
    QTest::addColumn<bool>("queueFirstTest");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("queue");
    QTest::newRow("a meter test") << 0 << 0 << 0 << false << QString() << QStringList();
    QTest::newRow("one CT phase") << 1 << 0 << 2 << false << QString() << QStringList();
    // Mode 1 repeats the whole CT test, so the phase given is ignored: even 9 is accepted, phase 0
    // starts and phases 1 and 2 are queued. In mode 0 the phase is used and has to be 0 to 2.
    QTest::newRow("every CT phase") << 1 << 1 << 9 << false << QString() << QStringList({"1.0.1", "1.0.2"});
    QTest::newRow("CT phase out of range") << 1 << 0 << 3 << false << "Unknown test!" << QStringList();
    QTest::newRow("unknown test") << 5 << 0 << 0 << false << "Unknown test!" << QStringList();
    QTest::newRow("still queued") << 1 << 0 << 0 << true << "Cannot redo test while it is still in queue!"
                                  << QStringList{"1.0.0"};
}

void tst_SequenceEngine::redo()
{
    QFETCH(qint32, index);
    QFETCH(qint32, redoMode);
    QFETCH(qint32, phase);
    QFETCH(bool, queueFirstTest);
    QFETCH(QString, error);
    QFETCH(QStringList, queue);
    auto bench = benchFinishingEveryTest();
    QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::MeterDrive), setupOf(T::CtRatio)})).errorCode,
             qint32(ERR_NONE));
    // Four ticks finish the four runs, the drive test and three CT phases, because none of them
    // pauses in between.
    for (int tick = 0; tick < 4; ++tick)
        bench->engine.tick();
    QVERIFY(!bench->inSequenceMode());
    if (queueFirstTest) {
        // The CT test waits in the queue behind the running meter test.
        QCOMPARE(bench->engine.redo(0, 0, 0, 0).errorCode, qint32(ERR_NONE));
        QCOMPARE(bench->engine.redo(1, 0, 0, 0).errorCode, qint32(ERR_NONE));
    }
    const QStringList callsBefore = bench->calls;

    const ErrorCodeString answer = bench->engine.redo(index, 0, redoMode, quint8(phase));
    QCOMPARE(answer.errorString, error);
    // A refused redo leaves the queue as it was, including a run queued earlier.
    if (!error.isEmpty()) {
        QCOMPARE(runsOf(bench->engine.queue()), queue);
        return;
    }
    QVERIFY(bench->inSequenceMode());
    QVERIFY(!bench->resultsSaved);
    const QString first = redoMode == 1 ? QStringLiteral("1.0.0") : QStringLiteral("%1.0.%2").arg(index).arg(phase);
    // Compares just the calls made by the redo itself: one start, with nothing before it.
    QCOMPARE(bench->calls.mid(callsBefore.size()), QStringList{"start " + first});
    QCOMPARE(runsOf(bench->engine.queue()), queue);
}

void tst_SequenceEngine::redoEstimatesAPrimaryAgain()
{
    auto bench = benchFinishingEveryTest();
    CtRatio ratio;
    ratio.priNoml = 400;
    ratio.secNoml = 5;
    for (Ct& ct : bench->stationRecord.ct)
        ct.ctRatios = {ratio};
    // The stored copy is what the engine compares with. Phase B has no primary there, so the 400
    // in the working record counts as an estimate made during the test.
    bench->stored = bench->stationRecord;
    bench->stored.ct[1].ctRatios[0].priNoml = 0;
    QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::CtRatio)})).errorCode, qint32(ERR_NONE));
    for (int tick = 0; tick < 3; ++tick)
        bench->engine.tick();

    // Mode 1 repeats all three phases, so each CT's ratio is looked at, and just the one without a
    // stored primary goes back to 0.
    QCOMPARE(bench->engine.redo(0, 0, 1, 0).errorCode, qint32(ERR_NONE));
    // The stored station had no primary on phase B: its estimate is dropped.
    QCOMPARE(bench->stationRecord.ct[0].ctRatios[0].priNoml, 400.0);
    QCOMPARE(bench->stationRecord.ct[1].ctRatios[0].priNoml, 0.0);
    QCOMPARE(bench->stationRecord.ct[2].ctRatios[0].priNoml, 400.0);
}

void tst_SequenceEngine::save_data()
{
    // `stored` tells whether the storage was called at all and `saved` whether the results count
    // as saved afterwards. They differ when storage fails: it was called, but the results must
    // stay unsaved so that saving can be tried again.
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("anyResult");
    QTest::addColumn<qint32>("storeCode");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << false << true << qint32(ERR_NONE) << qint32(ERR_NONE) << true << true;
    QTest::newRow("storage fails") << false << true << qint32(ERR_DB_INTEGRITY) << qint32(ERR_DB_INTEGRITY) << true
                                   << false;
    QTest::newRow("nothing to save") << false << false << qint32(ERR_NONE) << qint32(ERR_BAD_DATA) << false << false;
    QTest::newRow("test running") << true << true << qint32(ERR_NONE) << qint32(ERR_BUSY) << false << false;
}

void tst_SequenceEngine::save()
{
    QFETCH(bool, running);
    QFETCH(bool, anyResult);
    QFETCH(qint32, storeCode);
    QFETCH(qint32, code);
    QFETCH(bool, stored);
    QFETCH(bool, saved);
    auto bench = benchFinishingEveryTest();
    bench->storeAnswer = ErrorCodeString(storeCode, storeCode ? QStringLiteral("disk") : QString());
    if (anyResult) {
        // With two tests, one tick leaves a result filed and the second test running; another tick
        // ends the sequence. That is how the "test running" row can have results and still be
        // refused as busy.
        QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::MeterDrive), setupOf(T::MeterAccuracy)})).errorCode,
                 qint32(ERR_NONE));
        bench->engine.tick();
        if (!running)
            bench->engine.tick();
    }
    QCOMPARE(bench->inSequenceMode(), running);
    // Clears the flag so that a true value afterwards can only come from save().
    bench->resultsSaved = false;

    QCOMPARE(bench->engine.save().errorCode, code);
    QCOMPARE(bench->calls.contains(QStringLiteral("store")), stored);
    QCOMPARE(bench->resultsSaved, saved);
}

void tst_SequenceEngine::spoiltFigures_data()
{
    // What happens before the procedure's second step grades its test a
    // pass and files it: "lost" spoils the figures (records lost),
    // "probe" spoils them otherwise, "again" starts the measurement over,
    // "watchdog" is a tick without a new result, "cancel" a device error
    // within the step itself; "idle lost" spoils before the sequence starts.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("filed");
    QTest::addColumn<int>("steps");
    const QString lost = SequenceEngine::samplesLostReason();
    QTest::newRow("sound") << QStringList() << QStringList{"0.0.0 pass"} << 2;
    QTest::newRow("records lost") << QStringList{"lost"} << QStringList{"0.0.0 " + lost} << 2;
    // A later reason does not replace the first, so the operator sees what spoilt the measurement
    // originally.
    QTest::newRow("the first reason stays") << QStringList{"lost", "probe"} << QStringList{"0.0.0 " + lost} << 2;
    // Restarting the measurement drops the reason, since the new figures contain none of the lost
    // records.
    QTest::newRow("measured again after the loss") << QStringList{"lost", "again"} << QStringList{"0.0.0 pass"} << 2;
    QTest::newRow("a loss before the sequence") << QStringList{"idle lost"} << QStringList{"0.0.0 pass"} << 2;
    QTest::newRow("watchdog ticks step nothing") << QStringList{"watchdog", "watchdog"} << QStringList{"0.0.0 pass"} << 2;
    // The cancel files the run as "3: board". The procedure carries on after it, grades a pass and
    // calls finishTest(), and neither may alter or add to what is filed.
    QTest::newRow("error within the step") << QStringList{"cancel"} << QStringList{"0.0.0 3: board"} << 2;
}

// The engine files a test whose figures were spoilt on the way as invalid
// with the reason, whatever its procedure graded, and files nothing more
// once a device error has ended the sequence within the procedure's step.
void tst_SequenceEngine::spoiltFigures()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, filed);
    QFETCH(int, steps);
    Bench bench;
    bench.stationRecord = stationOf();
    int stepped = 0;
    const bool cancelInStep = events.contains(QStringLiteral("cancel"));
    bench.engine.addProcedure({T::MeterDrive}, [&] {
        // The first step just returns, which leaves the test running while the row's events are
        // played; the second step grades it.
        if (++stepped < 2)
            return;
        if (cancelInStep)
            bench.engine.cancel(ErrorCodeString(ERR_INTERNAL, QStringLiteral("board")));
        bench.activeResult().passed() = true;
        bench.activeResult().testError().clear();
        bench.engine.finishTest();
    });
    // Spoils a measurement while no test is running. start() has to begin with a clean slate, so
    // the first test still passes.
    if (events.contains(QStringLiteral("idle lost")))
        bench.engine.measurementSpoilt(SequenceEngine::samplesLostReason());
    QCOMPARE(bench.engine.start(sequenceOf({setupOf(T::MeterDrive)})).errorCode, qint32(ERR_NONE));
    bench.engine.tick();
    // "cancel" and "idle lost" match no branch here, as they are handled inside the step and
    // before the start.
    for (const QString& event : events) {
        if (event == QLatin1String("lost"))
            bench.engine.measurementSpoilt(SequenceEngine::samplesLostReason());
        else if (event == QLatin1String("probe"))
            bench.engine.measurementSpoilt(QStringLiteral("Invalid: probe disconnected"));
        else if (event == QLatin1String("again"))
            bench.engine.measurementRestarted();
        else if (event == QLatin1String("watchdog"))
            bench.engine.tick(false);
    }
    // Shown on the running test as soon as it is known.
    if (filed.first().contains(SequenceEngine::samplesLostReason()))
        QCOMPARE(bench.activeResult().testError(), SequenceEngine::samplesLostReason());
    bench.engine.tick();
    QCOMPARE(stepped, steps);
    QCOMPARE(bench.inSequenceMode(), false);
    QStringList got;
    // An error text takes the place of the verdict, so "pass" appears only for a run filed with
    // the passed flag set and no error.
    for (const MeterTestResult& r : bench.results.meterSequenceResult.results) {
        const QString verdict = r.passed ? QStringLiteral("pass") : QStringLiteral("fail");
        got << QStringLiteral("%1.%2.0 %3").arg(r.testIndex).arg(r.testIteration).arg(r.testError.isEmpty() ? verdict : r.testError);
    }
    QCOMPARE(got, filed);
}

namespace {
// An engine on the fake bench's station records under a program's rules:
// the next test at once with a beep, every end the cancel's way out
// ("leave") with the results stored; its procedures finish on the first step.
struct RuledEngine
{
    // The engine under test is this one, not the bench's own. The callbacks capture `this`, so the
    // object has to stay where it was built and must not be copied or moved.
    explicit RuledEngine(SequenceEngine::Rules rules = boardLikeRules())
        : records(bench), engine(bench, records, withLeave(std::move(rules)))
    {
        bench.stationRecord = stationOf();
        engine.addProcedure({T::MeterAccuracy, T::MeterDrive}, [this] { engine.finishTest(); });
    }
    // Static so that a test can take these rules and add to them before it builds the engine. The
    // end reason is handed to the cancel that closes a finished sequence; with no runs left over,
    // nothing gets filed with it.
    static SequenceEngine::Rules boardLikeRules()
    {
        SequenceEngine::Rules rules;
        rules.beepEveryTest = true;
        rules.pauseBetweenTests = false;
        rules.endReason = ErrorCodeString(ERR_UNKNOWN, QStringLiteral("Unknown"));
        rules.saveAtEnd = true;
        return rules;
    }
    SequenceEngine::Rules withLeave(SequenceEngine::Rules rules)
    {
        // Reads leaveAnswer when called, so a test can change the answer after the engine has been
        // built. Any leave rule already in the rules passed in is replaced.
        rules.leave = [this] {
            bench.calls << QStringLiteral("leave");
            return leaveAnswer;
        };
        return rules;
    }

    // The order of these members matters: records refers to bench and engine to both, so they are
    // built in this order and destroyed in reverse.
    Bench bench;
    StationSequenceRecords records;
    ErrorCodeString leaveAnswer;
    SequenceEngine engine;
};
}

// Straight on from test to test with a beep each; the queue run out, the
// end is the cancel's: nothing more filed, the unit leaves as the program
// says (its answer the cancel's) and the results are stored.
// Between two tests the filed one waits on screen for the operator: records
// lost then are in no figure of it, nor of the next one.
void tst_SequenceEngine::lossAfterTheTestIsFiledSpoilsNothing()
{
    auto bench = benchFinishingEveryTest();
    QCOMPARE(bench->engine.start(sequenceOf({setupOf(T::MeterAccuracy), setupOf(T::MeterAccuracy)})).errorCode,
             qint32(ERR_NONE));
    bench->engine.tick();
    QCOMPARE(bench->prompt.state(), qint32(S::ZV_WAIT_PAUSED));
    // The first test is filed and the second not yet started, so the reason has no measurement to
    // belong to. If it were kept, the next test would be filed as invalid.
    bench->engine.measurementSpoilt(SequenceEngine::samplesLostReason());
    QCOMPARE(bench->activeResult().testError(), QString());
    // Stands in for the operator's continue and starts the held run; the tick after it finishes
    // the test.
    bench->engine.nextTest();
    bench->engine.tick();
    QCOMPARE(filedOf(bench->results), QStringList({"0.0.0", "1.0.0"}));
}

void tst_SequenceEngine::programRulesEndThroughTheCancel()
{
    RuledEngine ruled;
    Bench& bench = ruled.bench;
    QCOMPARE(ruled.engine.start(sequenceOf({setupOf(T::MeterAccuracy), setupOf(T::MeterDrive)})).errorCode,
             qint32(ERR_NONE));
    // Under these rules the beep comes before each start, and two tests follow each other without
    // the power-off and wait seen in betweenTests().
    QCOMPARE(bench.calls, QStringList({"beep", "start 0.0.0"}));
    bench.clock = bench.clock.addSecs(60);
    ruled.engine.tick();
    QCOMPARE(bench.calls, QStringList({"beep", "start 0.0.0", "beep", "start 1.0.0"}));
    QCOMPARE(bench.prompt.state(), qint32(S::ZV_WAIT_NONE));
    ruled.engine.tick();
    // The last beep marks the end of the last test. After it the order is fixed: the unit leaves
    // first and the results are stored second.
    QCOMPARE(bench.calls, QStringList({"beep", "start 0.0.0", "beep", "start 1.0.0", "beep", "leave", "store"}));
    QCOMPARE(filedOf(bench.results), QStringList({"0.0.0", "1.0.0"}));
    QCOMPARE(bench.results.endTime, bench.clock);
    QVERIFY(!bench.inSequenceMode());
    QCOMPARE(bench.setup.testType, T::TestTypeUnknown);

    // A cancel answers with what leaving answered.
    QCOMPARE(ruled.engine.redo(0, 0, 0, 0).errorCode, qint32(ERR_NONE));
    // Even when leaving answers with an error the results are stored, and the caller of cancel()
    // gets that error back.
    ruled.leaveAnswer = ErrorCodeString(ERR_BUSY, QStringLiteral("too hot"));
    QCOMPARE(ruled.engine.cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped"))).errorString,
             QStringLiteral("too hot"));
    QCOMPARE(bench.calls.mid(bench.calls.size() - 2), QStringList({"leave", "store"}));
}

void tst_SequenceEngine::programRefusesSkipAndCancel_data()
{
    QTest::addColumn<bool>("skip");
    QTest::newRow("skip") << true;
    QTest::newRow("cancel") << false;
}

// The program's refusal comes first and changes nothing.
void tst_SequenceEngine::programRefusesSkipAndCancel()
{
    QFETCH(bool, skip);
    SequenceEngine::Rules rules = RuledEngine::boardLikeRules();
    const ErrorCodeString refused(ERR_INTERNAL, QStringLiteral("not on this unit"));
    // Each refusal rule is asked before anything else happens; an error from it becomes the answer
    // of the skip or the cancel. The lambdas hold their own copy of the error, so they do not
    // depend on this function's local.
    rules.skipRefusal = [refused] { return refused; };
    rules.cancelRefusal = [refused] { return refused; };
    RuledEngine ruled(rules);
    QCOMPARE(ruled.engine.start(sequenceOf({setupOf(T::MeterAccuracy, 2)})).errorCode, qint32(ERR_NONE));
    const QStringList callsBefore = ruled.bench.calls;

    const ErrorCodeString answer =
        skip ? ruled.engine.skip() : ruled.engine.cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
    QCOMPARE(answer.errorString, refused.errorString);
    QVERIFY(ruled.bench.inSequenceMode());
    QVERIFY(filedOf(ruled.bench.results).isEmpty());
    // The second iteration is still queued and nothing is filed, so the running test goes on as if
    // it had not been asked.
    QCOMPARE(runsOf(ruled.engine.queue()), QStringList{"0.1.0"});
    QCOMPARE(ruled.bench.calls, callsBefore);
}

// A device fault is never a verdict: the runs not done carry it, and the
// sequence ends without the cancel's way out and without storing.
void tst_SequenceEngine::abortFilesTheFaultUnsaved()
{
    RuledEngine ruled;
    Bench& bench = ruled.bench;
    // With no sequence running an abort does nothing at all, not even a call to the unit.
    ruled.engine.abort(ErrorCodeString(ERR_INTERNAL, QStringLiteral("idle")));
    QVERIFY(bench.calls.isEmpty());
    QCOMPARE(ruled.engine.start(sequenceOf({setupOf(T::MeterDrive), setupOf(T::MeterAccuracy, 2)})).errorCode,
             qint32(ERR_NONE));
    ruled.engine.tick();
    const QStringList callsBefore = bench.calls;
    // Set by hand so that the check below shows the abort taking it back: the runs it files are
    // new and not stored.
    bench.resultsSaved = true;

    const ErrorCodeString fault(ERR_WFG_FEEDBACK, QStringLiteral("Missing WFG Feedback"));
    ruled.engine.abort(fault);
    // The finished drive test keeps its clean result. The running iteration and the queued one are
    // both filed with the fault.
    QCOMPARE(filedOf(bench.results), QStringList({"0.0.0", "1.0.0 " + fault.toString(), "1.1.0 " + fault.toString()}));
    QVERIFY(!bench.inSequenceMode());
    QVERIFY(!bench.resultsSaved);
    QVERIFY(ruled.engine.queue().isEmpty());
    QCOMPARE(bench.setup.testType, T::TestTypeUnknown);
    // No beep, idle, leave or store may follow the abort, which sets it apart from a cancel under
    // the same rules.
    QCOMPARE(bench.calls, callsBefore);
}

namespace {
// An engine whose running test winds down: handed down, it shows the text
// it was filed with and its procedure finishes on its next step; until then
// the procedure only counts its steps. Between tests it waits for a continue.
struct WindingEngine
{
    WindingEngine() : records(bench), engine(bench, records, rules())
    {
        bench.stationRecord = stationOf();
        // One procedure serves both types. It finishes a test only while winding down, so outside
        // that a tick adds to steps and the test keeps running.
        engine.addProcedure({T::MeterAccuracy, T::MeterDrive}, [this] {
            if (winding)
                engine.finishTest();
            else
                ++steps;
        });
    }
    // Called while engine is being built, before winding and steps have their initial values. The
    // callbacks made here may capture `this` but must not run until construction is complete.
    SequenceEngine::Rules rules()
    {
        SequenceEngine::Rules wound;
        wound.pauseBetweenTests = false;
        // Having a text here makes the engine wait with it after a test has wound down, even
        // though the pause between tests is switched off.
        wound.continuePrompt = QStringLiteral("Press continue");
        wound.windDown = [this](const QString& text) {
            bench.calls << QStringLiteral("wind down ") + text;
            bench.result.testError() = text;
            winding = true;
        };
        wound.windingDown = [this] { return winding; };
        // Files the bare words without the code, so the expected lists read "0.0.0 Skipped"
        // instead of the longer form used earlier.
        wound.filedText = [](const ErrorCodeString& error) { return error.errorString; };
        return wound;
    }
    void continued()
    {
        // Winding has to be reset before the next test starts, or its first step would finish it.
        // The prompt has to be closed too, because an open one keeps tick() from stepping the
        // procedure.
        winding = false;
        bench.prompt.close();
        engine.nextTest();
    }

    Bench bench;
    StationSequenceRecords records;
    SequenceEngine engine;
    bool winding = false;
    int steps = 0;
};
}

void tst_SequenceEngine::windDown_data()
{
    // `filed` is the state right after the request, goesOn tells whether another test follows, and
    // endPrompt is the prompt left once the sequence is over.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("filed");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<qint32>("endPrompt");
    QTest::newRow("skip: the rest of the test") << "skip" << QStringList{"0.0.0 Skipped", "0.1.0 Skipped"} << true
                                                << qint32(S::ZV_WAIT_NONE);
    QTest::newRow("test cancelled: the rest of the test")
        << "cancelTest" << QStringList{"0.0.0 Box lost", "0.1.0 Box lost"} << true << qint32(S::ZV_WAIT_NONE);
    QTest::newRow("sequence cancelled: everything")
        << "cancel" << QStringList{"0.0.0 Box lost", "0.1.0 Box lost", "1.0.0 Box lost"} << false
        << qint32(S::ZV_WAIT_NONE);
    QTest::newRow("device fault: everything, shown at the end")
        << "abort" << QStringList{"0.0.0 Box lost", "0.1.0 Box lost", "1.0.0 Box lost"} << false
        << qint32(S::ZV_WAIT_ERROR_MSG);
}

// What a skip, a cancel or a fault drops is filed at once, but the running
// test is only handed down: its procedure steps on until it finishes, and
// only then does the next test start (after the continue) or the sequence
// end idle, with nothing more filed.
void tst_SequenceEngine::windDown()
{
    QFETCH(QString, request);
    QFETCH(QStringList, filed);
    QFETCH(bool, goesOn);
    QFETCH(qint32, endPrompt);
    WindingEngine wound;
    Bench& bench = wound.bench;
    QCOMPARE(wound.engine.start(sequenceOf({setupOf(T::MeterAccuracy, 2), setupOf(T::MeterDrive)})).errorCode,
             qint32(ERR_NONE));
    // One ordinary step first, so the request meets a test that is under way; steps stays at 1
    // until the procedure is stepped again.
    wound.engine.tick();
    const ErrorCodeString lost(ERR_CUSTOM_MSG, QStringLiteral("Box lost"));
    if (request == QLatin1String("skip"))
        QCOMPARE(wound.engine.skip().errorCode, qint32(ERR_NONE));
    else if (request == QLatin1String("cancelTest"))
        QCOMPARE(wound.engine.cancelTest(lost).errorCode, qint32(ERR_NONE));
    else if (request == QLatin1String("cancel"))
        QCOMPARE(wound.engine.cancel(lost).errorCode, qint32(ERR_NONE));
    else
        wound.engine.abort(lost);

    QCOMPARE(filedOf(bench.results), filed);
    // The text after the first blank of the filed entry, for example "Box lost", must be the same
    // one handed to the running test.
    QCOMPARE(bench.calls.last(), QStringLiteral("wind down ") + filed.first().section(' ', 1));
    QVERIFY(bench.inSequenceMode());
    // Everything dropped is already filed, yet the current setup is still test 0: the unit is not
    // given to another test while this one is winding down.
    QCOMPARE(bench.setup.testIndex, 0);
    QCOMPARE(wound.steps, 1);

    bench.clock = bench.clock.addSecs(30);
    // This step lets the procedure call finishTest(). The run was filed when the request came in,
    // so finishing it must not file it a second time.
    wound.engine.tick();
    QCOMPARE(filedOf(bench.results), filed);
    if (goesOn) {
        QCOMPARE(bench.prompt.state(), qint32(S::ZV_WAIT_PAUSED));
        QCOMPARE(bench.prompt.message(), QStringLiteral("Press continue"));
        wound.continued();
        QCOMPARE(bench.setup.testIndex, 1);
        QVERIFY(bench.inSequenceMode());
        // The second test would run on without end, so it is skipped and wound down in the same
        // way to bring the sequence to its close.
        wound.engine.skip();
        wound.engine.tick();
    }
    QVERIFY(!bench.inSequenceMode());
    QCOMPARE(bench.calls.last(), QStringLiteral("idle"));
    QCOMPARE(bench.setup.testType, T::TestTypeUnknown);
    // The end time is that of the final step, 30 seconds after the request, and not the moment the
    // request was made.
    QCOMPARE(bench.results.endTime, bench.clock);
    QVERIFY(!bench.resultsSaved);
    QCOMPARE(bench.prompt.state(), endPrompt);
    if (endPrompt == qint32(S::ZV_WAIT_ERROR_MSG))
        QCOMPARE(bench.prompt.message(), QStringLiteral("Box lost"));
}

// A fault met by a test already on its way out files nothing more and lets
// it finish; the first fault is the one shown once the sequence has ended.
void tst_SequenceEngine::faultWhileWindingDownOnlyWaits()
{
    WindingEngine wound;
    Bench& bench = wound.bench;
    QCOMPARE(wound.engine.start(sequenceOf({setupOf(T::MeterAccuracy), setupOf(T::MeterDrive)})).errorCode,
             qint32(ERR_NONE));
    QCOMPARE(wound.engine.skip().errorCode, qint32(ERR_NONE));
    // The skip has already filed the running test and set it winding down. The fault is only
    // remembered: the queue keeps 1.0.0, and the second abort does not replace the first text.
    wound.engine.abort(ErrorCodeString(ERR_MET_ISSUE, QStringLiteral("No samples")));
    wound.engine.abort(ErrorCodeString(ERR_MET_ISSUE, QStringLiteral("Still no samples")));
    QCOMPARE(filedOf(bench.results), QStringList{"0.0.0 Skipped"});
    QCOMPARE(runsOf(wound.engine.queue()), QStringList{"1.0.0"});

    wound.engine.tick();
    wound.continued();
    // The second test is not winding down, so this tick merely counts a step. The direct
    // finishTest() after it ends the sequence, and only then is the remembered fault shown.
    wound.engine.tick();
    wound.engine.finishTest();
    QVERIFY(!bench.inSequenceMode());
    QCOMPARE(bench.prompt.state(), qint32(S::ZV_WAIT_ERROR_MSG));
    QCOMPARE(bench.prompt.message(), QStringLiteral("No samples"));

    // A new sequence starts without the old fault.
    bench.prompt.close();
    QCOMPARE(wound.engine.start(sequenceOf({setupOf(T::MeterDrive)})).errorCode, qint32(ERR_NONE));
    wound.engine.finishTest();
    QVERIFY(!bench.inSequenceMode());
    QVERIFY(!bench.prompt.isOpen());
}

ORVANE_TEST_MAIN(tst_SequenceEngine)
#include "tst_SequenceEngine.moc"
