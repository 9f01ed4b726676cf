#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Linux/workers/SequenceEngine.h"
#include "workers/sequencer/DromilProcedureTable.h"
#include "workers/sequencer/DromilSequenceRecords.h"
#include "workers/sequencer/EvseCheck.h"
#include "workers/sequencer/EvseRunState.h"

#include <functional>

class EvseTestProcedure;
class I_EvseBench;

// The charger tester's sequences on the library's sequence engine: the
// requests a sequence takes, the running test's step state, and its
// workers' errors with the operator's answers to them. A skip, a cancel or
// a lost metrology does not stop a charger at once: the running test winds
// down (the load off, the GFCI board back to idle) before the next one or
// the end. Everything runs on the core's thread.
class EvseRunControl
{
public:
    explicit EvseRunControl(I_EvseBench& bench);
    EvseRunControl(const EvseRunControl&) = delete;
    EvseRunControl& operator=(const EvseRunControl&) = delete;

    // Requests; each answer is what the requester hears.
    ErrorCodeString gotoSequenceMode(const Sequence& sequence);
    ErrorCodeString redoTest(qint32 index, qint32 iteration);
    ErrorCodeString skipCurrentTest();
    ErrorCodeString cancelCurrentTest(const ErrorCodeString& error);
    ErrorCodeString cancelSequence(const ErrorCodeString& error);
    // The metrology engine stopped delivering: the sequence ends with the
    // reason on every run left and in an error prompt once wound down.
    void metrologyStopped(const ErrorCodeString& reason);
    // Frames were lost on the way from the converters: the running test,
    // whatever its type, goes on to its end but files invalid with the
    // reason, never as a pass or a fail.
    void samplesLost();
    // The continue answer to the pause between two runs.
    void continued();

    void testingError(const QString& source, const ErrorCodeString& error);
    // One tick while the unit is in sequence mode.
    void processSequenceMode();
    // A registered procedure's tick: the answer to an error prompt, the next
    // worker error, or a step of its machine. A worker error up to
    // lastPromptStep offers to try again; later it ends the test.
    void step(EvseTestProcedure& procedure, qint32 lastPromptStep);

    // For the bench: a run starts.
    void testStarting();

    // For the test machines.
    void saveActiveTestResultAndGoToNextTest();
    void updateSubState(qint32 state);
    void promptUser(const ErrorCodeString& error);
    // Carries out a failed check; false when the check passed.
    bool failed(const EvseCheck& check);
    qint64 stepElapsedMs() const;
    // A worker's answer to a request sent in the current step: true while
    // that step is still the one running (a skip may have moved on).
    std::function<bool()> stepGuard() const;
    EvseRunState& run() { return state; }
    const EvseRunState& run() const { return state; }
    SequenceEngine& engine() { return sequenceEngine; }

private:
    SequenceEngine::Rules rules();
    void windDown(const QString& filedText);
    void handleErrorPrompt();
    void handleWorkerError(qint32 lastPromptStep);

    I_EvseBench& bench;
    EvseRunState state;
    quint64 stepSerial = 0;
    DromilSequenceRecords records;
    SequenceEngine sequenceEngine;
    DromilProcedureTable procedures;
};
