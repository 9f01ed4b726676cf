#pragma once

#include "Linux/workers/I_TestBench.h"
#include "Linux/workers/SequenceEngine.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QStringList>
#include <QVector>

// A test bench without a unit: the records a sequence fills are plain
// members, the generator reaches its target at once, and every order the
// procedure or the engine gives the unit is written to `calls` in a few words
// ("powerOn reset", "powerOff wait", "acquire 0 0 armed", "idle", "beep",
// "delay 3000", "store") so that a test compares the list. The prompt speaks
// the field tester's wait states. Bench is I_TestBench or an extension of it,
// whose own calls the deriving fake adds.
template<typename Bench = I_TestBench>
class FakeTestBench : public Bench
{
public:
    using S = KevaruStatus;
    using typename I_TestBench::Position;
    using typename I_TestBench::SequenceSettings;

    FakeTestBench()
        : prompt(OperatorPrompt::wireNameTable(S::waitStateLut.keys(), S::waitStateLut.values())), engine(*this)
    {
        settings.userName = QStringLiteral("tech");
        settings.siteNoun = QStringLiteral("site");
        settings.waitStates = {S::ZV_WAIT_NONE, S::ZV_WAIT_PAUSED, S::ZV_WAIT_DELAY, S::ZV_WAIT_FOR_STRING_REPLY,
                               S::ZV_WAIT_ERROR_MSG};
        device_.serial = QStringLiteral("SN-7");
        device_.model = QStringLiteral("Bench");
        // As the unit's core: a continue goes on with the sequence.
        QObject::connect(&prompt, &OperatorPrompt::answered, [this](OperatorPrompt::Answer answer, const QString& message) {
            if (answer == OperatorPrompt::ContinueAnswer && message != QLatin1String("Verify probe setup")
                && this->inSequenceMode())
                engine.nextTest();
        });
    }

    // What the test sets.
    double fds = 15.0;
    qint64 voltageTicks = 10;
    qint64 currentTicks = 0;
    SequenceSettings settings;
    SequencePlan::Device device_;
    QDateTime clock = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
    ErrorCodeString notReady;
    ErrorCodeString unfit;
    ErrorCodeString storeAnswer;
    MeterStation stored;
    Position at;

    // What the test reads.
    QStringList calls;
    QVector<qint32> steps;
    WfgSetup driven;
    ErrorCodeString failure;
    QString declineButton;
    QString acceptButton;
    bool sequenceMode = false;
    bool idleMode = true;
    bool resultsSaved = true;
    OperatorPrompt prompt;
    SequenceEngine engine;

    MeterStation stationRecord;
    Sequence sequenceRecord;
    MeterStationSequenceResult results;
    TestSetup setup;
    GenTestResult result;

    qint32 subState() const override { return steps.isEmpty() ? 0 : steps.last(); }
    void setSubState(qint32 state) override { steps << state; }

    OperatorPrompt& operatorPrompt() override { return prompt; }
    void setPrompt(qint32 state, const QString& message) override { prompt.open(state, message); }
    void failurePrompt(qint32 code, const QString& message, const QString& decline, const QString& accept) override
    {
        failure = ErrorCodeString(code, message);
        declineButton = decline;
        acceptButton = accept;
        prompt.open(S::ZV_WAIT_FOR_BOOL_REPLY, message);
    }
    ErrorCodeString takeFailure() override { return std::exchange(failure, ErrorCodeString()); }
    void setFailure(const ErrorCodeString& raised) override { failure = raised; }

    double fdsPerSecond() const override { return fds; }
    qint64 siteVoltageTicks() const override { return voltageTicks; }
    qint64 siteCurrentTicks() const override { return currentTicks; }
    void startAcquire(qint32 pulses, qint32 seconds, bool start) override
    {
        calls << QStringLiteral("acquire %1 %2 %3").arg(pulses).arg(seconds).arg(start ? "started" : "armed");
    }
    void wfgPowerOn(const WfgTarget& target, bool resetMetrology, bool, bool, bool) override
    {
        calls << (resetMetrology ? QStringLiteral("powerOn reset") : QStringLiteral("powerOn"));
        driven = WfgSetup(target);
    }
    void wfgPowerOff(bool waitForWfg) override
    {
        calls << (waitForWfg ? QStringLiteral("powerOff wait") : QStringLiteral("powerOff"));
        driven = WfgSetup();
    }
    const WfgSetup& wfgTarget() const override { return driven; }
    bool restoringAfterWfg() const override { return false; }

    // As the unit's idle mode: a running sequence is cancelled, which comes back here.
    void goIdle() override
    {
        if (sequenceMode) {
            engine.cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
            return;
        }
        calls << QStringLiteral("idle");
        sequenceMode = false;
        idleMode = true;
        prompt.close();
        setup = TestSetup();
        result = GenTestResult();
    }
    void beep() override { calls << QStringLiteral("beep"); }
    QDateTime now() const override { return clock; }

    MeterStation& station() override { return stationRecord; }
    Sequence& runningSequence() override { return sequenceRecord; }
    MeterStationSequenceResult& sequenceResults() override { return results; }
    TestSetup& activeSetup() override { return setup; }
    GenTestResult& activeResult() override { return result; }
    bool isIdle() const override { return idleMode; }
    bool inSequenceMode() const override { return sequenceMode; }
    void setSequenceMode(bool on) override
    {
        sequenceMode = on;
        idleMode = !on;
    }
    void setResultsSaved(bool saved) override { resultsSaved = saved; }
    Position position() const override { return at; }
    SequenceSettings sequenceSettings() const override { return settings; }
    SequencePlan::Device device() const override { return device_; }

    ErrorCodeString readyToRun(bool) const override { return notReady; }
    ErrorCodeString checkSequence(const Sequence&) const override { return unfit; }
    // Marks the tag so that a test sees which setups were made ready.
    void prepareSetup(TestSetup& prepared, const QString&) const override { prepared.mtTag += QStringLiteral("*"); }
    void testStarting(const TestSetup& run) override
    {
        calls << QStringLiteral("start %1.%2.%3").arg(run.testIndex).arg(run.testIterations).arg(run.phase);
    }
    void startDelay(qint32 ms) override { calls << QStringLiteral("delay %1").arg(ms); }
    MeterStation storedStation(qint64) const override { return stored; }
    bool noResults() const override
    {
        bool none = results.meterSequenceResult.results.isEmpty() && results.ssResults.isEmpty();
        for (int phase = 0; phase < 3; ++phase)
            none = none && results.ctSequenceResult[phase].results.isEmpty()
                   && results.vtSequenceResult[phase].results.isEmpty();
        return none;
    }
    ErrorCodeString storeResults() override
    {
        calls << QStringLiteral("store");
        return storeAnswer;
    }
    SequenceEngine& sequenceEngine() override { return engine; }
};
