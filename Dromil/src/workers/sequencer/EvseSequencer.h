#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "workers/sequencer/EvseCheck.h"
#include "workers/sequencer/EvseRunState.h"

#include <memory>

class I_EvseBench;
class DiodeTestProcedure;
class GfciTestProcedure;
class LoadTestProcedure;
class MitmTestProcedure;

// The charger tester's sequencer: it checks a sequence against the unit,
// queues its runs, opens or continues the charger's sequence result, starts
// each run, steps the running test's machine once per core tick, routes the
// workers' errors, and carries out redo, skip and cancel. Everything runs on
// the core's thread.
class EvseSequencer
{
public:
    explicit EvseSequencer(I_EvseBench& bench);
    ~EvseSequencer();
    EvseSequencer(const EvseSequencer&) = delete;
    EvseSequencer& operator=(const EvseSequencer&) = delete;

    // Requests; each answer is what the requester hears.
    ErrorCodeString gotoSequenceMode(const Sequence& sequence);
    ErrorCodeString redoTest(qint32 index, qint32 iteration);
    ErrorCodeString skipCurrentTest();
    ErrorCodeString cancelCurrentTest(const ErrorCodeString& error);
    ErrorCodeString cancelSequence(const ErrorCodeString& error);
    // The metrology engine stopped delivering: the sequence ends with the
    // reason on every run left and in an error prompt once wound down.
    void metrologyStopped(const ErrorCodeString& reason);
    // The continue answer to the pause between two runs.
    void continued();

    void testingError(const QString& source, const ErrorCodeString& error);
    // One tick while the unit is in sequence mode.
    void processSequenceMode();

    // For the test machines.
    void gotoNextTest();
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

private:
    ErrorCodeString refusalToStart(bool redo) const;
    void handleErrorPrompt();
    void runActiveMachine();
    void handleWorkerError();
    bool pastPromptStep() const;
    // The running test and the queued runs of the same index (or all of
    // them) recorded with the message; the machine winds down.
    void recordAndWindDown(const QString& message, bool wholeQueue);
    void copyPosition();

    I_EvseBench& bench;
    EvseRunState state;
    quint64 stepSerial = 0;
    ErrorCodeString endReason;
    std::unique_ptr<LoadTestProcedure> loadTest;
    std::unique_ptr<GfciTestProcedure> gfciTest;
    std::unique_ptr<DiodeTestProcedure> diodeTest;
    std::unique_ptr<MitmTestProcedure> mitmTest;
};
