/*
 * Moves a queue of runs through the bench. A start or redo fills the queue, nextTest copies the
 * first run into the bench's active setup, and tick steps the procedure registered for its type
 * until finishTest files the result. The bench holds the sequence mode, which finishTest, skip,
 * cancel and abort check before they act. An early end files the dropped runs, then either closes
 * the results at once or, with windDown set, leaves the running test to its procedure. A step can
 * end the sequence from inside itself, so code running after one must not assume that the run is
 * still active.
 */
#include "Linux/workers/SequenceEngine.h"

#include "Linux/workers/I_TestBench.h"
#include "Linux/workers/StationSequenceRecords.h"

#include <QDebug>

namespace {
const ErrorCodeString skipped(ERR_TEST_SKIPPED, QStringLiteral("Skipped"));
}

// The reference is bound to the object just made, so stationRecords has to stay declared ahead of
// records in the class. The other constructor leaves it null, and there the caller's records must
// outlive the engine.
SequenceEngine::SequenceEngine(I_TestBench& bench)
    : bench(bench), stationRecords(std::make_unique<StationSequenceRecords>(bench)), records(*stationRecords)
{
}

SequenceEngine::SequenceEngine(I_TestBench& bench, I_SequenceRecords& records, Rules rules)
    : bench(bench), records(records), rules(std::move(rules))
{
}

// Defined here because the header only forward-declares StationSequenceRecords, and unique_ptr
// needs the complete type to delete it.
SequenceEngine::~SequenceEngine() = default;

void SequenceEngine::addProcedure(std::initializer_list<TestSetup::TestType> types, const Step& step,
                                  const OptionChosen& optionChosen)
{
    // Each type gets its own copy of the step; registering a type a second time replaces its
    // earlier procedure.
    for (TestSetup::TestType type : types)
        procedures.insert(int(type), Procedure{step, optionChosen});
}

ErrorCodeString SequenceEngine::start(const Sequence& requested)
{
    // The records work on this copy, so the caller's sequence stays as it was. A refusal returns
    // before the queue or the sequence mode is changed.
    Sequence sequence = requested;
    const ErrorCodeString refusal = records.prepare(sequence);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    queued = records.open(sequence);
    heldFault = ErrorCodeString();
    bench.setResultsSaved(false);
    // Has to be on before nextTest: with an empty queue and an endReason, nextTest ends through
    // cancel, which refuses outside sequence mode.
    bench.setSequenceMode(true);
    bench.takeFailure();
    nextTest();
    return ErrorCodeString();
}

bool SequenceEngine::failureAnswered(const ErrorCodeString& failure)
{
    OperatorPrompt& prompt = bench.operatorPrompt();
    // A chosen option takes precedence over the yes/no reply. A type registered without
    // optionChosen goes on whatever the option was.
    if (const std::optional<qint32> option = prompt.takeMultiOptionReply()) {
        const Procedure procedure = procedures.value(int(records.runningType()));
        if (procedure.optionChosen && !procedure.optionChosen(*option)) {
            cancel(skipped);
            return false;
        }
    } else if (!prompt.boolReply()) {
        cancel(skipped);
        return false;
    } else if (failure.errorCode == ERR_WFG_FEEDBACK || failure.errorCode == ERR_WFG_OPEN_CIRCUIT) {
        // Going on after one of these two errors puts the procedure back to sub-state 0, where
        // nextTest starts a run; after other failures it resumes where it stood.
        bench.setSubState(0);
    }
    return true;
}

void SequenceEngine::tick(bool newResult)
{
    if (bench.operatorPrompt().isOpen() || bench.restoringAfterWfg())
        return;
    // Taken ahead of the newResult check, so that an answer is acted on even in a tick without a
    // new result. The prompt is closed by now, so its reply can be read.
    const ErrorCodeString failure = bench.takeFailure();
    if (failure.errorCode != ERR_NONE && !failureAnswered(failure))
        return;
    if (!newResult)
        return;
    const auto found = procedures.constFind(int(records.runningType()));
    if (found == procedures.constEnd() || !found->step) {
        qWarning() << Q_FUNC_INFO << "Invalid test type";
        bench.goIdle();
        // Nothing queued behind it runs either, whatever idle did with it.
        queued.clear();
        bench.setPrompt(bench.sequenceSettings().waitStates.errorMessage,
                        QStringLiteral("Internal error! Unknown test type!"));
        return;
    }
    found->step();
}

void SequenceEngine::nextTest()
{
    if (rules.beepEveryTest)
        bench.beep();
    // The sequence ends in one of three ways: endReason goes through cancel and wins over
    // windDown, windDown closes the records in endWoundDown, and without either the bench just
    // goes idle.
    if (queued.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "Finished sequence";
        // The reason files nothing: every run has its result by now.
        if (rules.endReason)
            cancel(*rules.endReason);
        else if (rules.windDown)
            endWoundDown();
        else
            bench.goIdle();
        return;
    }
    TestSetup& run = bench.activeSetup();
    // Overwrites the bench's own setup through the reference, so the previous run must have been
    // filed before this point.
    run = queued.takeFirst();
    records.startRun(run);
    spoilt.clear();
    // Left set, it would make measurementSpoilt ignore whatever goes wrong in the new run.
    runFiled = false;
    bench.testStarting(run);
    bench.setSubState(0);
    bench.takeFailure();
    bench.setPrompt(bench.sequenceSettings().waitStates.none, QString());
    const bool phased = run.isCtTest() || run.isVtTest();
    qInfo().noquote() << Q_FUNC_INFO << "Starting next test."
                      << "Index:" << run.testIndex << "Itter:" << run.testIterations
                      << (phased ? QStringLiteral("Phase: %1").arg(run.phase) : QString())
                      << "TestType:" << TestSetup::toTestTypeString(run.testType);
}

void SequenceEngine::finishTest()
{
    // A device error met within the procedure's step has already ended the
    // sequence and filed the test with it: nothing is left to file.
    if (!bench.inSequenceMode())
        return;
    // Whatever the procedure graded, its figures were not all sound.
    if (!spoilt.isEmpty())
        records.markSpoilt(spoilt);
    records.fileRunning();
    runFiled = true;
    if (!rules.pauseBetweenTests) {
        if (rules.continuePrompt.isEmpty() || queued.isEmpty())
            nextTest();
        else
            bench.setPrompt(bench.sequenceSettings().waitStates.paused, rules.continuePrompt);
        return;
    }
    const I_TestBench::SequenceSettings settings = bench.sequenceSettings();
    if (queued.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "Finished sequence";
        bench.beep();
        bench.goIdle();
        if (settings.captureTestNotes)
            bench.setPrompt(settings.waitStates.stringReply, QStringLiteral("Enter the Post test notes."));
        return;
    }
    const TestSetup& finished = bench.activeSetup();
    const TestSetup& next = queued.first();
    // Phases of one iteration follow each other without a pause: after index 4, iteration 1, phase
    // 0 comes phase 1 at once, while iteration 2 of index 4 has to wait. After a MeterDrive test
    // there is no wait either.
    if (finished.testType == TestSetup::MeterDrive
        || (next.testIndex == finished.testIndex && next.testIterations == finished.testIterations)) {
        nextTest();
        return;
    }
    bench.wfgPowerOff(true);
    bench.startAcquire(0, 0, false);
    const QString message = QStringLiteral("Press CONTINUE to start the next test");
    // Zero or less waits for the operator; a setting of 5 starts a delay of 5000 ms.
    if (settings.delayBetweenTestsSeconds < 1) {
        bench.setPrompt(settings.waitStates.paused, message);
    } else {
        bench.setPrompt(settings.waitStates.delay, message);
        bench.startDelay(settings.delayBetweenTestsSeconds * 1000);
    }
}

ErrorCodeString SequenceEngine::skip()
{
    return cancelTest(skipped);
}

ErrorCodeString SequenceEngine::cancelTest(const ErrorCodeString& testError)
{
    if (rules.skipRefusal) {
        const ErrorCodeString refusal = rules.skipRefusal();
        if (refusal.errorCode != ERR_NONE)
            return refusal;
    }
    if (!bench.inSequenceMode())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    const QString text = textOf(testError);
    fileDropped(text, false);
    // With windDown the running test stays active until its procedure finishes it, so the next run
    // must not be started here.
    if (rules.windDown)
        rules.windDown(text);
    else
        nextTest();
    return ErrorCodeString();
}

void SequenceEngine::fileDropped(const QString& text, bool wholeQueue)
{
    const TestSetup running = bench.activeSetup();
    records.fileUnlessHeld(running, text);
    // Stops at the first run of another index, which relies on the runs of one test standing
    // together. With index 2 running and 2, 2, 3 queued, both 2s are filed and 3 stays, unless the
    // whole queue is dropped.
    while (!queued.isEmpty() && (wholeQueue || queued.first().testIndex == running.testIndex))
        records.fileUnlessHeld(queued.takeFirst(), text);
}

QString SequenceEngine::textOf(const ErrorCodeString& error) const
{
    return rules.filedText ? rules.filedText(error) : error.toString();
}

void SequenceEngine::endWoundDown()
{
    records.close(bench.now());
    bench.setResultsSaved(false);
    spoilt.clear();
    bench.activeSetup() = TestSetup();
    records.clearRunning();
    bench.setSequenceMode(false);
    bench.goIdle();
    // The held fault is shown after the bench has gone idle, then cleared so that the next
    // sequence does not end with it.
    if (heldFault.errorCode != ERR_NONE)
        bench.setPrompt(bench.sequenceSettings().waitStates.errorMessage, textOf(heldFault));
    heldFault = ErrorCodeString();
}

ErrorCodeString SequenceEngine::cancel(const ErrorCodeString& testError)
{
    if (rules.cancelRefusal) {
        const ErrorCodeString refusal = rules.cancelRefusal();
        if (refusal.errorCode != ERR_NONE)
            return refusal;
    }
    if (!bench.inSequenceMode())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    // Sequence mode stays on here. With pauseBetweenTests off, the finishTest that follows finds
    // the queue empty, and nextTest ends the sequence through endWoundDown.
    if (rules.windDown) {
        const QString text = textOf(testError);
        fileDropped(text, true);
        rules.windDown(text);
        return ErrorCodeString();
    }
    closeRuns(testError.toString());
    ErrorCodeString left;
    if (rules.leave)
        left = rules.leave();
    else
        bench.goIdle();
    if (rules.saveAtEnd)
        bench.storeResults();
    return left;
}

void SequenceEngine::abort(const ErrorCodeString& fault)
{
    if (!bench.inSequenceMode())
        return;
    qWarning().noquote() << Q_FUNC_INFO << fault.toString();
    if (rules.windDown) {
        // The first fault is kept; a later one met during the wind-down does not replace it.
        if (heldFault.errorCode == ERR_NONE)
            heldFault = fault;
        const QString text = textOf(fault);
        // Without its samples the test's figures are not final, even past its target.
        records.markSpoilt(text);
        // A fault is no request: the program's refusals do not hold it back.
        if (!(rules.windingDown && rules.windingDown())) {
            fileDropped(text, true);
            rules.windDown(text);
        }
        return;
    }
    closeRuns(fault.toString());
    bench.setResultsSaved(false);
}

void SequenceEngine::closeRuns(const QString& errorText)
{
    if (bench.activeSetup().testType != TestSetup::TestTypeUnknown)
        records.fileUnlessHeld(bench.activeSetup(), errorText);
    while (!queued.isEmpty())
        records.fileUnlessHeld(queued.takeFirst(), errorText);
    records.close(bench.now());
    spoilt.clear();
    bench.activeSetup() = TestSetup();
    records.clearRunning();
    // With the mode off, a procedure step still on the call stack that goes on to finishTest
    // returns from it without filing.
    bench.setSequenceMode(false);
}

ErrorCodeString SequenceEngine::redo(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase)
{
    const ErrorCodeString guard = bench.readyToRun(true);
    if (guard.errorCode != ERR_NONE)
        return guard;
    QVector<TestSetup> runs;
    const ErrorCodeString refusal = records.redoRuns(index, iteration, redoMode, phase, queued, runs);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // The runs join the back of the queue. In a running sequence they wait their turn; otherwise
    // the first one queued starts at once.
    queued += runs;
    if (!bench.inSequenceMode()) {
        heldFault = ErrorCodeString();
        bench.setResultsSaved(false);
        bench.setSequenceMode(true);
        bench.takeFailure();
        nextTest();
    }
    return ErrorCodeString();
}

ErrorCodeString SequenceEngine::save()
{
    if (!bench.isIdle())
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot save sequence data while test is in progress."));
    if (bench.noResults())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Can't save an empty sequence result!"));
    const ErrorCodeString saved = bench.storeResults();
    // A failed store leaves the saved flag as it was and hands its error to the caller.
    if (saved.errorCode == ERR_NONE)
        bench.setResultsSaved(true);
    return saved;
}

const QString& SequenceEngine::samplesLostReason()
{
    static const QString text = QStringLiteral("Invalid: samples lost");
    return text;
}

void SequenceEngine::measurementSpoilt(const QString& reason)
{
    // A filed run stays in the active setup during a pause, so runFiled is what keeps its result
    // from being marked afterwards.
    if (!bench.inSequenceMode() || bench.activeSetup().testType == TestSetup::TestTypeUnknown || runFiled)
        return;
    if (spoilt.isEmpty()) {
        const TestSetup& run = bench.activeSetup();
        qWarning().noquote() << Q_FUNC_INFO << "Index:" << run.testIndex << "Itter:" << run.testIterations
                             << "Phase:" << run.phase << reason;
        spoilt = reason;
    }
    // Shown at once, as the running test's own state.
    records.markSpoilt(spoilt);
}

void SequenceEngine::measurementRestarted()
{
    // The engine's reason and the records' mark are cleared together; a reason left behind would
    // make finishTest mark the run again.
    if (spoilt.isEmpty())
        return;
    spoilt.clear();
    records.clearSpoilt();
}
