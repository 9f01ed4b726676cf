#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QDateTime>
#include <QVector>

#include <functional>

// The sequence the meter test board runs on the meters in its sockets: it
// opens one sequence result per socket, keeps the queue of single runs (a
// setup copy whose testIterations holds the run's 0-based number), starts
// each run, files its results, and redoes, skips and cancels on request.
// The end of every sequence is the cancel path: the unit is left driving
// the "CR" load (or idle with the refusal shown when drive mode refuses),
// the post-test notes are asked for and the results saved. Works on the
// core's status (held by reference); reaches the rest through hooks; runs
// on the core's thread.
class MeterSequencer
{
public:
    struct Hooks
    {
        std::function<void()> beep;
        // The runner of the new active test starts from its first step.
        std::function<void()> testStarted;
        // Drive mode's checks of a load, then the entry itself (answering the callback).
        std::function<ErrorCodeString(const QString& name, const WfgSetup&, const QString& service)> checkDrive;
        std::function<void(const QString& name, const WfgSetup&, const QString& service, const eLambda&)> gotoDrive;
        std::function<void()> gotoIdle;
        std::function<void(PazzikStatus::PZ_USER_INPUT_STATE, const QString&)> prompt;
        std::function<void()> save;
        std::function<void(const ErrorCodeString&, const eLambda&)> answer;
        std::function<QDateTime()> now;
    };

    MeterSequencer(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                   const PazzikPreferences& prefs, Hooks hooks);

    // Starts a checked and completed sequence on its service.
    void start(const Sequence& sequence, const QString& serviceName);
    void gotoNextTest();
    void saveActiveTestResultAndGoToNextTest();
    // index and iteration are checked against the sequence and the queue.
    ErrorCodeString redoTest(qint32 index, qint32 iteration);
    void skipCurrentTest(const eLambda& retLambda);
    void cancelSequence(const ErrorCodeString& reason, const eLambda& retLambda);
    // A device fault (a lost module, generator feedback or metrology
    // samples) is never a verdict: the sequence ends with the fault as the
    // error of every run not done, and nothing is stored. The core goes
    // idle with the fault shown.
    void abortOnDeviceFault(const ErrorCodeString& fault);

    const QVector<TestSetup>& queue() const { return queuedTests; }

private:
    MeterSequenceResult openResult(const Meter& meter, const Sequence& sequence, const QString& serviceName) const;
    // A result of the run for socket i carrying an error text.
    MeterTestResult failedRun(const TestSetup& run, int socket, const QString& errorText) const;
    // Files the run for every socket that has no result for it yet.
    void fileUnlessHeld(const TestSetup& run, const QString& errorText);
    void endInDrive(const eLambda& retLambda);
    // The active run and the queue filed with the error, the end time set.
    void closeRuns(const QString& errorText);

    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const PazzikPreferences& prefs;
    Hooks hooks;
    QVector<TestSetup> queuedTests;
};
