/*
 * Keeps one sequence result per meter and one running test result per socket, all inside the
 * shared status object. open() replaces the sequence results and turns the setups into a flat list
 * of single runs. For each run, startRun() prepares the running results, markSpoilt() and
 * clearSpoilt() set or remove their error text, and fileRunning() appends them to the sequence
 * results. fileUnlessHeld() files a result straight from a run's setup where none is held yet, and
 * close() stamps the end time. redoRuns() reads the sequence that open() stored, so it refuses
 * everything until a sequence with setups has been opened.
 */
#include "workers/SocketSequenceRecords.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/workers/SequencePlan.h"

#include <QCoreApplication>

#include <algorithm>

namespace socketRecordsText {
QString recordsText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}
}
using namespace socketRecordsText;

SocketSequenceRecords::SocketSequenceRecords(PazzikStatus& status, const PazzikConfig& config,
                                             const PazzikFixedConfig& fixedConfig, const PazzikPreferences& prefs,
                                             const SequenceEntryRules& entryRules,
                                             std::function<PendingErrors()> pendingErrors,
                                             std::function<QDateTime()> now)
    : status(status), config(config), fixedConfig(fixedConfig), prefs(prefs), entryRules(entryRules),
      pendingErrors(std::move(pendingErrors)), now(std::move(now))
{
}

// The error hook is called afresh each time, so the entry rules judge the errors pending now and
// not those at construction. The rules may change the sequence in place; the service they fill in
// is dropped here because open() derives it again from the sequence.
ErrorCodeString SocketSequenceRecords::prepare(Sequence& sequence)
{
    Service service;
    return entryRules.prepare(pendingErrors(), sequence, service);
}

MeterSequenceResult SocketSequenceRecords::openResult(const Meter& meter, const Sequence& sequence,
                                                      const QString& serviceName) const
{
    MeterSequenceResult r;
    r.meterKey = meter.recordKey;
    r.meterSerial = meter.meterSerial;
    r.meterModificationNum = meter.modificationNum;
    r.service = serviceName;
    r.sequenceName = sequence.sequenceName;
    // Without any configured socket serial the device's own serial stands in; otherwise the first
    // one is used for every meter.
    r.socketSerial = config.socketSerials.isEmpty() ? fixedConfig.deviceSerial : config.socketSerials.first();
    r.deviceSerial = fixedConfig.deviceSerial;
    r.deviceModel = fixedConfig.deviceModel;
    r.deviceSoftwareRev = fixedConfig.mainBoardSoftwareRev;
    r.deviceCalDate = fixedConfig.deviceCalDate;
    r.userName = prefs.userName;
    r.startTime = now();
    // Start and end are equal until close() writes the real end, so an unfinished result has zero
    // length.
    r.endTime = r.startTime;
    // -1 means no tolerance of its own: a sequence at -1 with a meter of class 0.5 gets 0.5, while
    // a sequence tolerance of 0.2 is kept.
    r.tolerance = sequence.tolerance == -1 ? meter.meterAccuracyClass : sequence.tolerance;
    r.testReason = sequence.testReason;
    r.preTestNotes = sequence.preTestNotes;
    r.testLocation = prefs.locationCode;
    return r;
}

// A prepared sequence names its service in full (its own or the one in use).
QVector<TestSetup> SocketSequenceRecords::open(Sequence& sequence)
{
    const QString serviceName = Service(sequence.service).serviceName();
    // Results are rebuilt in the order of meterInfos, so index i means the same socket in both
    // lists. resultOf() and fileUnlessHeld() depend on that match.
    status.meterSequenceResults.clear();
    for (const Meter& meter : qAsConst(status.meterInfos))
        status.meterSequenceResults << openResult(meter, sequence, serviceName);
    // The stored copy keeps testIterations as a count of runs, which redoRuns() needs for its
    // range check; only the queued copies below carry a run number there.
    status.sequence = sequence;
    status.activeService = serviceName;
    // The last test index, as the system counts it: setups minus one.
    status.numTestsInSequence = sequence.setups.isEmpty() ? 0 : sequence.setups.last().testIndex;
    QVector<TestSetup> runs;
    for (const TestSetup& setup : qAsConst(sequence.setups)) {
        // A setup with testIterations 3 queues runs 0, 1 and 2 in a row before the next setup
        // starts; a count of 0 queues nothing.
        for (qint32 run = 0; run < setup.testIterations; ++run) {
            TestSetup queued = setup;
            queued.testIterations = run;
            runs << queued;
        }
    }
    return runs;
}

MeterTestResult SocketSequenceRecords::resultOf(const TestSetup& run, int socket) const
{
    MeterTestResult result(run);
    // A socket index beyond meterInfos does not fail: value() then yields a default Meter, and its
    // accuracy class is used.
    if (result.tolerance == -1)
        result.tolerance = status.meterInfos.value(socket).meterAccuracyClass;
    return result;
}

void SocketSequenceRecords::startRun(const TestSetup& run)
{
    // Fills the slots that exist and never resizes the list, so its size must already match the
    // sockets.
    for (int i = 0; i < status.activeTestResults.size(); ++i)
        status.activeTestResults[i] = resultOf(run, i);
}

TestSetup::TestType SocketSequenceRecords::runningType() const
{
    return status.activeTestSetup.testType;
}

void SocketSequenceRecords::fileRunning()
{
    // The two lists may differ in length; stopping at the shorter one keeps both index accesses in
    // range.
    const int sockets = std::min(status.activeTestResults.size(), status.meterSequenceResults.size());
    for (int i = 0; i < sockets; ++i)
        status.meterSequenceResults[i].appendTestResult(status.activeTestResults.at(i));
}

void SocketSequenceRecords::fileUnlessHeld(const TestSetup& run, const QString& errorText)
{
    for (int i = 0; i < status.meterSequenceResults.size(); ++i) {
        MeterSequenceResult& sequenceResult = status.meterSequenceResults[i];
        // A result is identified by test index and run number together, so run 1 of a test is
        // still filed when only run 0 is held. Skipping held ones lets this be called after
        // fileRunning() without a duplicate or a lost measurement.
        if (sequenceResult.containsTestResult(run.testIndex, run.testIterations))
            continue;
        MeterTestResult filed = resultOf(run, i);
        filed.testError = errorText;
        sequenceResult.appendTestResult(filed);
    }
}

void SocketSequenceRecords::markSpoilt(const QString& reason)
{
    for (MeterTestResult& result : status.activeTestResults) {
        result.testError = reason;
        result.passed = false;
    }
}

void SocketSequenceRecords::clearSpoilt()
{
    // Removes only the error text; the passed flag stays as it is.
    for (MeterTestResult& result : status.activeTestResults)
        result.testError.clear();
}

void SocketSequenceRecords::close(const QDateTime& end)
{
    for (MeterSequenceResult& result : status.meterSequenceResults)
        result.endTime = end;
}

void SocketSequenceRecords::clearRunning()
{
    // Resets each entry but keeps the list's size, since startRun() fills only existing slots.
    for (MeterTestResult& result : status.activeTestResults)
        result = MeterTestResult();
}

// Redo mode and phase name a CT's phases elsewhere: a meter's test has none.
ErrorCodeString SocketSequenceRecords::redoRuns(qint32 index, qint32 iteration, qint32, quint8,
                                                const QVector<TestSetup>& queue, QVector<TestSetup>& runs)
{
    const QVector<TestSetup>& setups = status.sequence.setups;
    // Must come first, because the next check calls last() on the list, which is not allowed when
    // it is empty.
    if (setups.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, recordsText("There is no active sequence!"));
    // The index is used as a position in the list, so it is held against the list size as well as
    // the last testIndex.
    if (index < 0 || index > setups.last().testIndex || index >= setups.size())
        return ErrorCodeString(ERR_BAD_DATA, recordsText("Index out of bounds!"));
    const TestSetup& setup = setups.at(index);
    // With testIterations 3 the valid runs are 0 to 2.
    if (iteration < 0 || iteration >= setup.testIterations)
        return ErrorCodeString(ERR_BAD_DATA, recordsText("Iteration is out of bounds!"));
    // Outside a sequence the default active setup (0, 1) names no running test.
    const bool running = status.operatingMode == PazzikStatus::PZ_MODE_SEQUENCE;
    if (running && index == status.activeTestSetup.testIndex && iteration == status.activeTestSetup.testIterations)
        return ErrorCodeString(ERR_BAD_DATA, recordsText("Cannot redo test while it is running!"));
    if (SequencePlan::isQueued(queue, index, iteration))
        return ErrorCodeString(ERR_BAD_DATA, recordsText("Cannot redo test while it is still in queue!"));
    // The copy swaps the count for the run number, the same form open() queues. Exactly one run is
    // appended, and on a refusal the caller's list is left untouched.
    TestSetup run = setup;
    run.testIterations = iteration;
    runs << run;
    return ErrorCodeString();
}
