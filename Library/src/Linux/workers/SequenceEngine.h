#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"

#include <QHash>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class I_SequenceRecords;
class I_TestBench;
class StationSequenceRecords;

// Runs a sequence's tests on a test bench, one queued run (setup, iteration,
// phase) after another: it plans the queue and opens the sequence's
// results, steps the procedure registered for the running test once per
// tick, files each result, pauses or delays between tests, and skips,
// cancels, redoes and saves on request. The unit's published records are
// the bench's; the engine keeps only the queue and whether the running
// test's figures were spoilt on the way (records lost, a probe gone): such
// a test files as invalid with the reason, never as a pass or a fail.
// Where the results live (one station, or a socket each) is the records';
// how a program's sequences flow between tests and end is its Rules.
class SequenceEngine
{
public:
    // One step of a procedure, called once per tick while no prompt is open.
    using Step = std::function<void()>;
    // An option chosen after a failure; false cancels the sequence.
    using OptionChosen = std::function<bool(qint32 option)>;

    // What a program's sequences do that others' do not; the defaults are
    // a station's sequence that pauses between tests and ends idle.
    struct Rules
    {
        // The unit's own refusals of a skip or a cancel, asked before the
        // engine's "Not in sequence mode".
        std::function<ErrorCodeString()> skipRefusal;
        std::function<ErrorCodeString()> cancelRefusal;
        // The buzzer sounds as every test starts and as the queue runs out,
        // rather than once when the last test is filed.
        bool beepEveryTest = false;
        // A filed test is followed by a pause for the operator or the
        // delay between tests (the post-test notes asked for at the end);
        // without, the next test starts at once.
        bool pauseBetweenTests = true;
        // A sequence that has run its queue ends as a cancel with this
        // reason, so that every end goes the cancel's way; unset, idle.
        std::optional<ErrorCodeString> endReason;
        // Where the unit goes once a sequence is over; its answer is the
        // cancel's. Unset, idle.
        std::function<ErrorCodeString()> leave;
        // The results are stored as a sequence ends (after leave), rather
        // than on request.
        bool saveAtEnd = false;
        // Without the pause between tests, a filed test that leaves runs
        // queued waits for the operator's continue with this text; empty,
        // the next test starts at once.
        QString continuePrompt;
        // Set, a skip, a cancel or a device fault does not end the running
        // test at once: the runs it drops are filed and the running test is
        // handed to windDown with the text they were filed with. Its
        // procedure then undoes what it started (the load off, the GFCI board
        // back to idle) and finishes the test, and the sequence goes on or
        // ends as its queue says; a device fault is shown in the error prompt
        // once the sequence has ended idle. windingDown says whether the
        // running test is already on its way out (a fault then only waits).
        std::function<void(const QString& filedText)> windDown;
        std::function<bool()> windingDown;
        // The text a run dropped with an error files; unset, the error's own.
        std::function<QString(const ErrorCodeString&)> filedText;
    };

    // A station's sequences, on the bench's station records.
    explicit SequenceEngine(I_TestBench& bench);
    SequenceEngine(I_TestBench& bench, I_SequenceRecords& records, Rules rules);
    ~SequenceEngine();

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
    // The same with the error: the running test cannot go on, the next can.
    ErrorCodeString cancelTest(const ErrorCodeString& testError);
    // Files everything not yet run with the error and ends the sequence:
    // the unit leaves as the rules say (idle), saving when they say so.
    ErrorCodeString cancel(const ErrorCodeString& testError);
    // A device fault is never a verdict: everything not done is filed with
    // the fault and the sequence ends unsaved, without the cancel's way out
    // (the unit goes where the fault sends it), or, with the rules'
    // wind-down, after the running test has wound down. Nothing outside a
    // sequence.
    void abort(const ErrorCodeString& fault);
    // Queues a finished test again (a CT test on one phase or, with
    // redoMode 1, on every phase of the service).
    ErrorCodeString redo(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase);
    ErrorCodeString save();

    // The running test's figures are unsound from here on: it files invalid
    // with the reason (the first one given) whatever its procedure grades,
    // unless the procedure starts its measurement over. Outside a running
    // test (a filed one waiting for the next included) it changes nothing.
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
    // The running test and the queue filed with the error, the results
    // closed, no test running.
    void closeRuns(const QString& errorText);
    // The running test and the queued runs of its index (or all of them)
    // filed with the text.
    void fileDropped(const QString& text, bool wholeQueue);
    // The rules' wind-down: a sequence whose queue ran out ends idle.
    void endWoundDown();
    QString textOf(const ErrorCodeString& error) const;

    I_TestBench& bench;
    std::unique_ptr<StationSequenceRecords> stationRecords;
    I_SequenceRecords& records;
    const Rules rules;
    QVector<TestSetup> queued;
    QHash<int, Procedure> procedures;
    // Why the running test's figures are unsound; empty while they are sound.
    QString spoilt;
    // The running test is filed and only waits for the next one: what it
    // shows is what was filed.
    bool runFiled = false;
    // The device fault a wound-down sequence shows as it ends.
    ErrorCodeString heldFault;
};
