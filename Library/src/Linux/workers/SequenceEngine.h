#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"

#include <QHash>
#include <QVector>

#include <functional>
#include <initializer_list>

class I_TestBench;

// Runs a sequence's tests on a test bench, one queued run (setup, iteration,
// phase) after another: it plans the queue and the station's sequence
// result, steps the procedure registered for the running test once per
// tick, files each result, pauses or delays between tests, and skips,
// cancels, redoes and saves on request. The unit's published records are
// the bench's; the engine keeps only the queue.
class SequenceEngine
{
public:
    // One step of a procedure, called once per tick while no prompt is open.
    using Step = std::function<void()>;
    // An option chosen after a failure; false cancels the sequence.
    using OptionChosen = std::function<bool(qint32 option)>;

    explicit SequenceEngine(I_TestBench& bench) : bench(bench) {}

    void addProcedure(std::initializer_list<TestSetup::TestType> types, const Step& step,
                      const OptionChosen& optionChosen = {});

    // Checks and plans the sequence and starts its first test. A sequence on
    // the station whose results are open adds its tests to them.
    ErrorCodeString start(const Sequence& requested);
    void tick();
    // Starts the next queued test, or ends the sequence.
    void nextTest();
    // Files the running test's result, then the next test, a pause or the end.
    void finishTest();
    // Files the running test and the rest of its iterations as skipped.
    ErrorCodeString skip();
    // Files everything not yet run with the error and ends the sequence.
    ErrorCodeString cancel(const ErrorCodeString& testError);
    // Queues a finished test again (a CT test on one phase or, with
    // redoMode 1, on every phase of the service).
    ErrorCodeString redo(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase);
    ErrorCodeString save();

    const QVector<TestSetup>& queue() const { return queued; }

private:
    struct Procedure
    {
        Step step;
        OptionChosen optionChosen;
    };

    // A failure prompt answered: false when the sequence was cancelled.
    bool failureAnswered(const ErrorCodeString& failure);
    void fileUnlessHeld(const TestSetup& run, const QString& errorText);
    void takePosition();

    I_TestBench& bench;
    QVector<TestSetup> queued;
    QHash<int, Procedure> procedures;
};
