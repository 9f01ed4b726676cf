/*
 * Keeps the charger's sequence result and the running test's result in the bench's status.
 * prepare() checks and numbers a sequence, open() starts or extends the sequence result and
 * returns the queue, and startRun() sets up the active result that fileRunning() later appends.
 * redoRuns() looks up an earlier test for another run, and close() sets the end time and position.
 */
#include "workers/sequencer/DromilSequenceRecords.h"

#include "Linux/workers/SequencePlan.h"
#include "workers/sequencer/EvseRunState.h"
#include "workers/sequencer/EvseSequencePlan.h"
#include "workers/sequencer/I_EvseBench.h"

#include <algorithm>

using S = DromilStatus;

namespace {
// A queued setup stands for one run and carries its iteration number in testIterations, which is
// why that field becomes the result's testIteration.
EvseTestResult unrunResult(const TestSetup& run)
{
    EvseTestResult result(run);
    result.testIndex = run.testIndex;
    result.testIteration = run.testIterations;
    return result;
}
}

ErrorCodeString DromilSequenceRecords::prepare(Sequence& sequence)
{
    const ErrorCodeString refusal = bench.readyToRun(false);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // Works on a copy, so a refused sequence is left as the caller passed it. The numbers from 0
    // are provisional: open() numbers again when it extends an earlier result.
    const Sequence copy = EvseSequencePlan::numbered(sequence, 0);
    const ErrorCodeString inapplicable = bench.checkSequence(copy);
    if (inapplicable.errorCode != ERR_NONE)
        return inapplicable;
    sequence = copy;
    return ErrorCodeString();
}

QVector<TestSetup> DromilSequenceRecords::open(Sequence& sequence)
{
    S& status = bench.status();
    if (EvseSequencePlan::continuesResult(status.chargerInfo, status.portInfo, status.evseSequenceResult,
                                          status.sequence, sequence)) {
        // New tests continue after the last index, so redoRuns() can find a test by its index
        // alone. If the last one is 4, the added tests start at 5.
        const qint32 next = status.sequence.setups.isEmpty() ? 0 : status.sequence.setups.last().testIndex + 1;
        sequence = EvseSequencePlan::numbered(sequence, next);
        Sequence extended = status.sequence;
        extended.setups += sequence.setups;
        status.sequence = extended;
    } else {
        status.evseSequenceResult = EvseSequencePlan::openResult(status.chargerInfo, status.portInfo, sequence,
                                                                 bench.fixedConfiguration(),
                                                                 bench.preferences().userName, bench.now());
        status.sequence = sequence;
    }
    // Holds just the newly added tests, since sequence was never merged with the earlier ones.
    return EvseSequencePlan::buildQueue(sequence);
}

void DromilSequenceRecords::startRun(const TestSetup& setup)
{
    bench.status().activeTestResult = unrunResult(setup);
}

TestSetup::TestType DromilSequenceRecords::runningType() const
{
    return bench.status().activeTestSetup.testType;
}

void DromilSequenceRecords::fileRunning()
{
    // A run is left out only when it was skipped before it became valid; one that was not skipped
    // is filed in any case.
    if (!(run.skipTestFlg && !run.testIsValid))
        bench.status().evseSequenceResult.appendTestResult(bench.status().activeTestResult);
}

void DromilSequenceRecords::fileUnlessHeld(const TestSetup& setup, const QString& errorText)
{
    // Built from the setup alone, so the active result of a running test is not touched.
    EvseTestResult dropped = unrunResult(setup);
    dropped.testError = errorText;
    bench.status().evseSequenceResult.appendTestResult(dropped);
}

void DromilSequenceRecords::markSpoilt(const QString& reason)
{
    EvseTestResult& result = bench.status().activeTestResult;
    result.testError = reason;
    result.passed = false;
}

void DromilSequenceRecords::close(const QDateTime& end)
{
    bench.status().evseSequenceResult.endTime = end;
    takePosition();
}

void DromilSequenceRecords::clearRunning()
{
    bench.status().activeTestResult = EvseTestResult();
}

ErrorCodeString DromilSequenceRecords::redoRuns(qint32 index, qint32 iteration, qint32, quint8,
                                                const QVector<TestSetup>& queue, QVector<TestSetup>& runs)
{
    // The checks run from the general to the particular, and runs is changed only after all have
    // passed. The charger and port must be those of the gathered result, because the repeated run
    // is filed into it.
    const S& status = bench.status();
    if (status.chargerInfo.recordKey != status.evseSequenceResult.evseChargerKey
        || status.portInfo.portName != status.evseSequenceResult.evsePortName)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Can't re-run a test on a different port"));
    if (status.operatingMode != S::EV_MODE_IDLE && status.operatingMode != S::EV_MODE_SEQUENCE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    if (SequencePlan::isQueued(queue, index, iteration))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot redo test while it is still in queue!"));
    const auto setup = std::find_if(status.sequence.setups.cbegin(), status.sequence.setups.cend(),
                                    [index](const TestSetup& s) { return s.testIndex == index; });
    if (setup == status.sequence.setups.cend())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!"));
    TestSetup again = *setup;
    // The copy keeps its test index and takes the asked iteration, so it names the same run: index
    // 3, iteration 2 comes back as exactly that one.
    again.testIterations = iteration;
    runs << again;
    return ErrorCodeString();
}

void DromilSequenceRecords::takePosition()
{
    S& status = bench.status();
    // A coordinate of 0 means no position, and the result then keeps the one it had.
    if (status.latitude != 0 && status.longitude != 0) {
        status.evseSequenceResult.gpsLatitude = status.latitude;
        status.evseSequenceResult.gpsLongitude = status.longitude;
    }
}
