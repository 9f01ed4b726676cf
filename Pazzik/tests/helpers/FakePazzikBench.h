#pragma once

#include "helpers/FakeTestBench.h"

#include "Common/structs/WfgCalibration_1_0_0.h"
#include "workers/GeneratorSetupRules.h"
#include "workers/I_PazzikBench.h"
#include "workers/SequenceEntryRules.h"
#include "workers/SocketSequenceRecords.h"

// The meter test board's bench without a unit: the records are a status
// the test reads (the prompt mirrored into it, as the core does), the
// generator and metrology orders are written to `calls` ("power FL",
// "acquire 10 0 1", "stop"), acquisitions are answered at once, and the
// engine files into the sockets' results. Its engine pauses and ends as a
// station's (goIdle only logs), so that the running results stay to read
// once a procedure has filed its test.
class FakePazzikBench : public FakeTestBench<I_PazzikBench>
{
public:
    FakePazzikBench()
        : rules(status, config, cal, nullptr), entryRules(status, config, fixedConfig, rules),
          records(status, config, fixedConfig, prefs, entryRules, [] { return SequenceEntryRules::PendingErrors(); },
                  [this] { return clock; }),
          socketEngine(*this, records, SequenceEngine::Rules())
    {
        QObject::connect(&prompt, &OperatorPrompt::changed, [this](qint32 state, const QString& message) {
            status.userInputState = PazzikStatus::PZ_USER_INPUT_STATE(state);
            status.userInputStateMsg = message;
        });
    }

    // Generator and metrology orders only, as they were given.
    QStringList orders() const
    {
        QStringList given;
        for (const QString& call : calls) {
            if (call.startsWith(QLatin1String("power ")) || call.startsWith(QLatin1String("acquire "))
                || call == QLatin1String("stop"))
                given << call;
        }
        return given;
    }
    // The runs filed for the first socket.
    int filed() const { return status.meterSequenceResults.value(0).results.size(); }

    PazzikStatus status;
    PazzikConfig config;
    PazzikFixedConfig fixedConfig;
    PazzikPreferences prefs;
    WfgCalibration cal;
    GeneratorSetupRules rules;
    SequenceEntryRules entryRules;
    SocketSequenceRecords records;
    SequenceEngine socketEngine;
    QVector<WfgSetup> powered;
    double expectedFds = 15.0;

    PazzikStatus& unitStatus() override { return status; }
    const PazzikConfig& configuration() const override { return config; }
    const GeneratorSetupRules& setupRules() const override { return rules; }
    void powerOn(const QString& setupName, const WfgSetup& setup, bool, bool) override
    {
        calls << QStringLiteral("power ") + setupName;
        powered << setup;
        status.activeWfgSetup = setup;
    }
    void acquire(qint32 pulses, qint32 seconds, bool start, const WfgSetup&, const eLambda& done) override
    {
        calls << QStringLiteral("acquire %1 %2 %3").arg(pulses).arg(seconds).arg(start);
        if (done)
            done(ErrorCodeString());
    }
    void stopAcquire() override { calls << QStringLiteral("stop"); }
    double expectedFdsPerSecond(const WfgSetup&) const override { return expectedFds; }

    Sequence& runningSequence() override { return status.sequence; }
    TestSetup& activeSetup() override { return status.activeTestSetup; }
    bool isIdle() const override { return status.operatingMode == PazzikStatus::PZ_MODE_IDLE; }
    bool inSequenceMode() const override { return status.operatingMode == PazzikStatus::PZ_MODE_SEQUENCE; }
    void setSequenceMode(bool on) override
    {
        status.operatingMode = on ? PazzikStatus::PZ_MODE_SEQUENCE : PazzikStatus::PZ_MODE_IDLE;
    }
    void setResultsSaved(bool saved) override { status.resultsSaved = saved; }
    SequenceEngine& sequenceEngine() override { return socketEngine; }
};
