#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"

#include <QHash>
#include <QVector>

#include <functional>
#include <initializer_list>

class GenTestResult;
class I_TestBench;

// Runs a sequence's tests on a test bench, one queued run (setup, iteration,
// phase) after another: it plans the queue and the station's sequence
// result, steps the procedure registered for the running test once per
// tick, files each result, pauses or delays between tests, and skips,
// cancels, redoes and saves on request. The unit's published records are
// the bench's; the engine keeps only the queue and whether the running
// test's figures were spoilt on the way (records lost, a probe gone): such
// a test files as invalid with the reason, never as a pass or a fail.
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
    // One tick. A tick that brings no new metrology result (the unit's
    // watchdog while results have stopped) only takes the operator's answer
    // to a failure: a procedure stepped on the old result would count it
    // again as a new reading.
    void tick(bool newResult = true);
    // Starts the next queued test, or ends the sequence.
    void nextTest();
    // Files the running test's result, then the next test, a pause or the
    // end; nothing once the sequence has ended (a device error met within
    // the procedure's own step).
    void finishTest();
    // Files the running test and the rest of its iterations as skipped.
    ErrorCodeString skip();
    // Files everything not yet run with the error and ends the sequence.
    ErrorCodeString cancel(const ErrorCodeString& testError);
    // Queues a finished test again (a CT test on one phase or, with
    // redoMode 1, on every phase of the service).
    ErrorCodeString redo(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase);
    ErrorCodeString save();

    // The running test's figures are unsound from here on: it files invalid
    // with the reason (the first one given) whatever its procedure grades,
    // unless the procedure starts its measurement over. Outside a running
    // test it changes nothing.
    void measurementSpoilt(const QString& reason);
    // The running test measures again from nothing (a new count): what
    // spoilt its figures before no longer counts.
    void measurementRestarted();
    // The reason a test that lost records on the way from the converters files.
    static const QString& samplesLostReason();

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
    void markSpoilt(GenTestResult& result) const;

    I_TestBench& bench;
    QVector<TestSetup> queued;
    QHash<int, Procedure> procedures;
    // Why the running test's figures are unsound; empty while they are sound.
    QString spoilt;
};
