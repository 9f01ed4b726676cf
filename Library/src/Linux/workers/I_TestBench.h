#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/db/results/GenTestResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Linux/workers/OperatorPrompt.h"
#include "Linux/workers/SequenceEngine.h"
#include "Linux/workers/SequencePlan.h"

#include <QDateTime>
#include <QString>


// What a test procedure and the sequence engine need of the unit they run
// on: the procedure's step, the operator prompt, the generator, the
// acquisition, the site's presence, the records a sequence fills and the
// unit's own checks and storage. A program's core implements it; tests
// implement it with a fake. Procedure steps only: the sample path never
// goes through it.
class I_TestBench
{
public:
    // The prompt states of the program that the engine raises.
    struct WaitStates
    {
        qint32 none = 0;
        qint32 paused = 0;
        qint32 delay = 0;
        qint32 stringReply = 0;
        qint32 errorMessage = 0;
    };
    // The preferences a sequence runs with.
    struct SequenceSettings
    {
        QString userName;
        // The name of a station on this unit's screens ("site", "station").
        QString siteNoun;
        qint32 delayBetweenTestsSeconds = 0;
        bool captureTestNotes = false;
        double defaultMultiplierLimit = 0;
        WaitStates waitStates;
    };
    struct Position
    {
        double latitude = 0;
        double longitude = 0;
    };

    virtual ~I_TestBench() = default;

    // The running procedure's step; a new step restarts the step's timing.
    virtual qint32 subState() const = 0;
    virtual void setSubState(qint32 state) = 0;

    // The operator prompt, in the program's wait states.
    virtual OperatorPrompt& operatorPrompt() = 0;
    virtual void setPrompt(qint32 state, const QString& message) = 0;
    // A yes/no question after a failure; the procedure or the engine reads
    // the reply on the next step and takes the failure with takeFailure().
    virtual void failurePrompt(qint32 code, const QString& message, const QString& declineButton,
                               const QString& acceptButton) = 0;
    virtual ErrorCodeString takeFailure() = 0;
    // A failure whose question the procedure raises itself.
    virtual void setFailure(const ErrorCodeString& failure) = 0;

    // Metrology: results a second, and the consecutive results that showed
    // site voltage and load current.
    virtual double fdsPerSecond() const = 0;
    virtual qint64 siteVoltageTicks() const = 0;
    virtual qint64 siteCurrentTicks() const = 0;
    // Restarts the acquisition: a count of pulses or seconds, started or armed.
    virtual void startAcquire(qint32 pulses, qint32 seconds, bool start) = 0;

    // The generator. Powered off with waitForWfg, the unit puts its relays
    // back once the generator reports it is off.
    virtual void wfgPowerOn(const WfgTarget& target, bool resetMetrology, bool errorDetect, bool applyCorrections,
                            bool enableLineLock) = 0;
    virtual void wfgPowerOff(bool waitForWfg) = 0;
    // What the generator last reported it drives.
    virtual const WfgSetup& wfgTarget() const = 0;
    bool wfgIsOff() const { return wfgTarget() == WfgSetup(); }
    virtual bool restoringAfterWfg() const = 0;

    virtual void goIdle() = 0;
    virtual void beep() = 0;
    virtual QDateTime now() const = 0;

    // The records a sequence fills, in the unit's published state.
    virtual MeterStation& station() = 0;
    virtual Sequence& runningSequence() = 0;
    virtual MeterStationSequenceResult& sequenceResults() = 0;
    virtual TestSetup& activeSetup() = 0;
    virtual GenTestResult& activeResult() = 0;
    virtual bool isIdle() const = 0;
    virtual bool inSequenceMode() const = 0;
    // Sequence mode on or back to idle, without the idle mode's steps.
    virtual void setSequenceMode(bool on) = 0;
    virtual void setResultsSaved(bool saved) = 0;
    virtual Position position() const = 0;
    virtual SequenceSettings sequenceSettings() const = 0;
    virtual SequencePlan::Device device() const = 0;

    // The unit's own rules: whether it may start (or redo) a test now,
    // whether it can run a sequence, and the setup made ready for the
    // station's service.
    virtual ErrorCodeString readyToRun(bool redo) const = 0;
    virtual ErrorCodeString checkSequence(const Sequence& sequence) const = 0;
    virtual void prepareSetup(TestSetup& setup, const QString& service) const = 0;
    // A test starts: the unit clears what its procedure kept of an earlier one.
    virtual void testStarting(const TestSetup& setup) = 0;
    // Continue after the delay between two tests unless answered earlier.
    virtual void startDelay(qint32 ms) = 0;

    // Storage.
    virtual MeterStation storedStation(qint64 recordKey) const = 0;
    // Whether the station's sequence result holds no test result.
    virtual bool noResults() const = 0;
    // Saves the station's sequence result (and a new station first).
    virtual ErrorCodeString storeResults() = 0;

    virtual SequenceEngine& sequenceEngine() = 0;
};
