/*
 * Turns a sequence into a queue of single runs and works through it, writing progress and results
 * into the shared status. start fills the queue; gotoNextTest takes its head and signals the
 * runner; saveActiveTestResultAndGoToNextTest files the outcome and moves on. An empty queue leads
 * into cancelSequence, which also serves a cancel by request. testIterations has two meanings: a
 * count in the setups of status.sequence, a 0-based run number in the queue and in the active
 * setup.
 */
#include "workers/MeterSequencer.h"

#include "Common/structs/ErrorCodes.h"

#include <QCoreApplication>
#include <QDebug>

using S = PazzikStatus;

namespace meterSequencerText {
QString sequencerText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}
}
using namespace meterSequencerText;

// Status, configuration and preferences are kept as references, so their owners must outlive this
// object. The hooks are called without a check for being set.
MeterSequencer::MeterSequencer(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                               const PazzikPreferences& prefs, Hooks hooks)
    : status(status), config(config), fixedConfig(fixedConfig), prefs(prefs), hooks(std::move(hooks))
{
}

MeterSequenceResult MeterSequencer::openResult(const Meter& meter, const Sequence& sequence,
                                               const QString& serviceName) const
{
    MeterSequenceResult r;
    r.meterKey = meter.recordKey;
    r.meterSerial = meter.meterSerial;
    r.meterModificationNum = meter.modificationNum;
    r.service = serviceName;
    r.sequenceName = sequence.sequenceName;
    // Sockets share one value here: the first configured socket serial, or the device serial when
    // none is configured.
    r.socketSerial = config.socketSerials.isEmpty() ? fixedConfig.deviceSerial : config.socketSerials.first();
    r.deviceSerial = fixedConfig.deviceSerial;
    r.deviceModel = fixedConfig.deviceModel;
    r.deviceSoftwareRev = fixedConfig.mainBoardSoftwareRev;
    r.deviceCalDate = fixedConfig.deviceCalDate;
    r.userName = prefs.userName;
    r.startTime = hooks.now();
    // A placeholder until closeRuns writes the real end time.
    r.endTime = r.startTime;
    // A sequence tolerance of -1 means that the meter's own accuracy class applies.
    r.tolerance = sequence.tolerance == -1 ? meter.meterAccuracyClass : sequence.tolerance;
    r.testReason = sequence.testReason;
    r.preTestNotes = sequence.preTestNotes;
    r.testLocation = prefs.locationCode;
    return r;
}

void MeterSequencer::start(const Sequence& sequence, const QString& serviceName)
{
    status.meterSequenceResults.clear();
    for (const Meter& meter : status.meterInfos)
        status.meterSequenceResults << openResult(meter, sequence, serviceName);
    status.sequence = sequence;
    queuedTests.clear();
    // Two setups with indexes 0 and 1 and iteration counts 2 and 1 queue the runs (0,0), (0,1) and
    // (1,0). A setup with count 0 adds no run.
    for (const TestSetup& setup : sequence.setups) {
        for (qint32 run = 0; run < setup.testIterations; ++run) {
            TestSetup queued = setup;
            queued.testIterations = run;
            queuedTests << queued;
        }
    }
    // The mode must be set before gotoNextTest: with an empty queue that call ends the sequence at
    // once through cancelSequence, which refuses outside sequence mode.
    status.operatingMode = S::PZ_MODE_SEQUENCE;
    status.activeService = serviceName;
    status.resultsSaved = false;
    // The last test index, as the system counts it: setups minus one.
    status.numTestsInSequence = sequence.setups.isEmpty() ? 0 : sequence.setups.last().testIndex;
    gotoNextTest();
}

void MeterSequencer::gotoNextTest()
{
    hooks.beep();
    if (queuedTests.isEmpty()) {
        qInfo() << "Finished sequence";
        // The regular end of a sequence. The last run's results are filed by then, so closeRuns
        // has no gap to fill with this reason text.
        cancelSequence(ErrorCodeString(ERR_UNKNOWN, QStringLiteral("Unknown")), eLambda());
        return;
    }
    status.activeTestSetup = queuedTests.takeFirst();
    // Resets the results socket by socket, so nothing of the previous run carries over. A
    // tolerance of -1 is replaced by the accuracy class of that socket's meter; value(i) gives a
    // default Meter when the list is shorter.
    for (int i = 0; i < status.activeTestResults.size(); ++i) {
        MeterTestResult result(status.activeTestSetup);
        if (result.tolerance == -1)
            result.tolerance = status.meterInfos.value(i).meterAccuracyClass;
        status.activeTestResults[i] = result;
    }
    // Cleared before testStarted, so that a prompt raised by the new test is not wiped.
    hooks.prompt(S::PZ_WAIT_NONE, QString());
    hooks.testStarted();
    qInfo() << "Starting next test." << "Index:" << status.activeTestSetup.testIndex
            << "Itter:" << status.activeTestSetup.testIterations
            << "TestType:" << toQString(status.activeTestSetup.testType);
}

void MeterSequencer::saveActiveTestResultAndGoToNextTest()
{
    // Active and sequence results are paired by socket index; the shorter list sets the limit.
    const int sockets = std::min(status.activeTestResults.size(), status.meterSequenceResults.size());
    for (int i = 0; i < sockets; ++i)
        status.meterSequenceResults[i].appendTestResult(status.activeTestResults.at(i));
    gotoNextTest();
}

ErrorCodeString MeterSequencer::redoTest(qint32 index, qint32 iteration)
{
    const QVector<TestSetup>& setups = status.sequence.setups;
    if (setups.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, sequencerText("There is no active sequence!"));
    // index serves as a position in setups and is also compared with testIndex, so both bounds are
    // tested before at() is used.
    if (index < 0 || index > setups.last().testIndex || index >= setups.size())
        return ErrorCodeString(ERR_BAD_DATA, sequencerText("Index out of bounds!"));
    const TestSetup& setup = setups.at(index);
    // With an iteration count of 3, the runs 0, 1 and 2 can be redone.
    if (iteration < 0 || iteration >= setup.testIterations)
        return ErrorCodeString(ERR_BAD_DATA, sequencerText("Iteration is out of bounds!"));
    // Outside a sequence the default active setup (0, 1) names no running test.
    const bool running = status.operatingMode == S::PZ_MODE_SEQUENCE;
    if (running && index == status.activeTestSetup.testIndex && iteration == status.activeTestSetup.testIterations)
        return ErrorCodeString(ERR_BAD_DATA, sequencerText("Cannot redo test while it is running!"));
    for (const TestSetup& queued : queuedTests) {
        if (queued.testIndex == index && queued.testIterations == iteration)
            return ErrorCodeString(ERR_BAD_DATA, sequencerText("Cannot redo test while it is still in queue!"));
    }
    // The copy comes from the sequence, where testIterations is the count; here it becomes the run
    // number, as in start.
    TestSetup run = setup;
    run.testIterations = iteration;
    queuedTests << run;
    // In a running sequence the redo waits at the end of the queue. After the sequence has ended
    // it reopens sequence mode and starts at once, as the queue's sole entry.
    if (!running) {
        status.resultsSaved = false;
        status.operatingMode = S::PZ_MODE_SEQUENCE;
        gotoNextTest();
    }
    return ErrorCodeString();
}

MeterTestResult MeterSequencer::failedRun(const TestSetup& run, int socket, const QString& errorText) const
{
    MeterTestResult result(run);
    result.testError = errorText;
    // The same fallback as in gotoNextTest, so a run that was not started still shows the
    // tolerance it would have had.
    if (result.tolerance == -1)
        result.tolerance = status.meterInfos.value(socket).meterAccuracyClass;
    return result;
}

// A result is looked up per socket by test index and run number. When a redo is cancelled, the
// result already filed for that run therefore stays and no error entry is added beside it.
void MeterSequencer::fileUnlessHeld(const TestSetup& run, const QString& errorText)
{
    for (int i = 0; i < status.meterSequenceResults.size(); ++i) {
        MeterSequenceResult& sequenceResult = status.meterSequenceResults[i];
        if (!sequenceResult.containsTestResult(run.testIndex, run.testIterations))
            sequenceResult.appendTestResult(failedRun(run, i, errorText));
    }
}

void MeterSequencer::skipCurrentTest(const eLambda& retLambda)
{
    ErrorCodeString refusal;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        refusal = ErrorCodeString(ERR_INTERNAL, sequencerText("Ludran3 cannot skip tests"));
    else if (fixedConfig.numExpectedSockets == 0)
        refusal = ErrorCodeString(ERR_INTERNAL, sequencerText("Socketless units don't run sequence tests"));
    else if (status.operatingMode != S::PZ_MODE_SEQUENCE)
        refusal = ErrorCodeString(ERR_BAD_DATA, sequencerText("Not in sequence mode"));
    if (refusal.errorCode != ERR_NONE) {
        hooks.answer(refusal, retLambda);
        return;
    }
    const QString skipped = ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")).toString();
    const TestSetup active = status.activeTestSetup;
    fileUnlessHeld(active, skipped);
    // Drops the further runs of the same test at the head of the queue. With (1,0) active and
    // (1,1), (1,2), (2,0) queued, two runs are filed as skipped and (2,0) starts. A redo of test 1
    // queued behind (2,0) stays.
    while (!queuedTests.isEmpty() && queuedTests.first().testIndex == active.testIndex)
        fileUnlessHeld(queuedTests.takeFirst(), skipped);
    // If the queue is now empty, this ends the sequence before the caller gets its answer.
    gotoNextTest();
    hooks.answer(ErrorCodeString(), retLambda);
}

void MeterSequencer::cancelSequence(const ErrorCodeString& reason, const eLambda& retLambda)
{
    ErrorCodeString refusal;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        refusal = ErrorCodeString(ERR_INTERNAL, sequencerText("Ludran3 cannot cancel sequences"));
    else if (fixedConfig.numExpectedSockets == 0)
        refusal = ErrorCodeString(ERR_INTERNAL, sequencerText("Socketless units cannot cancel sequences"));
    else if (status.operatingMode != S::PZ_MODE_SEQUENCE)
        refusal = ErrorCodeString(ERR_BAD_DATA, sequencerText("Not in sequence mode"));
    if (refusal.errorCode != ERR_NONE) {
        hooks.answer(refusal, retLambda);
        return;
    }
    // The runs are closed before the unit leaves sequence mode, and saving comes last, so that
    // what is saved has the error entries and end times. The save also happens when drive mode
    // refuses.
    closeRuns(reason.toString());
    endInDrive(retLambda);
    hooks.save();
}

void MeterSequencer::closeRuns(const QString& errorText)
{
    fileUnlessHeld(status.activeTestSetup, errorText);
    while (!queuedTests.isEmpty())
        fileUnlessHeld(queuedTests.takeFirst(), errorText);
    // Read once, so the results of all sockets share the same end time.
    const QDateTime end = hooks.now();
    for (MeterSequenceResult& result : status.meterSequenceResults)
        result.endTime = end;
    // Done after the active run is filed, since filing needs its index and run number.
    status.activeTestSetup = TestSetup();
    for (MeterTestResult& result : status.activeTestResults)
        result = MeterTestResult();
}

void MeterSequencer::abortOnDeviceFault(const ErrorCodeString& fault)
{
    if (status.operatingMode != S::PZ_MODE_SEQUENCE)
        return;
    qWarning().noquote() << Q_FUNC_INFO << fault.toString();
    closeRuns(fault.toString());
    status.resultsSaved = false;
    // With the mode idle, a second fault meets the guard above and files nothing more.
    status.operatingMode = S::PZ_MODE_IDLE;
}

// The drive entry decides: a refusal (too hot, a pending error) leaves the
// unit idle with the generator going off and the refusal shown, never
// driving the load of the cancelled test.
void MeterSequencer::endInDrive(const eLambda& retLambda)
{
    const QString cr = QStringLiteral("CR");
    // Leaves sequence mode before checkDrive, so the check does not see a running sequence in the
    // status. Each path passes retLambda to one hook: answer on refusal, gotoDrive otherwise.
    status.operatingMode = S::PZ_MODE_DRIVE;
    const ErrorCodeString refusal = hooks.checkDrive(cr, WfgSetup(), status.activeService);
    if (refusal.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << refusal.toString();
        hooks.gotoIdle();
        hooks.prompt(S::PZ_WAIT_ERROR_MSG, refusal.errorString);
        hooks.answer(refusal, retLambda);
        return;
    }
    hooks.gotoDrive(cr, WfgSetup(), status.activeService, retLambda);
    if (prefs.captureTestNotes)
        hooks.prompt(S::PZ_WAIT_FOR_STRING_REPLY, QStringLiteral("Enter the Post test notes."));
}
