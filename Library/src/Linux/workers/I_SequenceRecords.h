#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// What a sequence's results are on a unit and where each run files: one
// result tree for the station under test, or one meter result for each
// socket of a board. The sequence engine keeps the queue and the order of
// things; it asks the records to check and complete a requested sequence,
// to open its results and plan its runs, to start, file and spoil a run,
// and what a redo queues again. Runs on the engine's thread.
class I_SequenceRecords
{
public:
    virtual ~I_SequenceRecords() = default;

    // Checks and completes a requested sequence (its service, test indexes,
    // setups made ready for the unit); success or the first refusal, the
    // unit's state untouched either way.
    virtual ErrorCodeString prepare(Sequence& sequence) = 0;
    // Opens the results of a checked sequence, or adds its tests to results
    // still open (renumbering them); the single runs to queue, in order.
    virtual QVector<TestSetup> open(Sequence& sequence) = 0;
    // The unit's active setup has become this run: its results start fresh.
    virtual void startRun(const TestSetup& run) = 0;
    // The test type whose procedure steps the running test.
    virtual TestSetup::TestType runningType() const = 0;
    // Files the running test's results.
    virtual void fileRunning() = 0;
    // Files a run that was not done, with the error, wherever it holds no
    // result for that run yet.
    virtual void fileUnlessHeld(const TestSetup& run, const QString& errorText) = 0;
    // The running test's results shown invalid with the reason, or freed of
    // it when the measurement starts over.
    virtual void markSpoilt(const QString& reason) = 0;
    virtual void clearSpoilt() = 0;
    // The sequence is over at `end`.
    virtual void close(const QDateTime& end) = 0;
    // No test runs any more: the running results are empty.
    virtual void clearRunning() = 0;
    // The runs that redoing a finished test queues, checked against the
    // running sequence and the queue: success or the refusal.
    virtual ErrorCodeString redoRuns(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase,
                                     const QVector<TestSetup>& queue, QVector<TestSetup>& runs) = 0;
};
