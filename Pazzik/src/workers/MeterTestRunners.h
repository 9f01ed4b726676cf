#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <array>
#include <functional>

class GeneratorSetupRules;

// The six meter test runners: small step machines, one step a metrology
// tick, that power the generator with the test's setup, start and watch an
// acquisition, ask the operator for register readings or a decision, and
// judge every socket's meter against the metrology reference. They work on
// the core's status (held by reference) and reach the generator, the
// metrology engine, the prompt and the sequence through hooks; they run on
// the core's thread and are never called while a prompt is open or a
// generator power process runs.
class MeterTestRunners
{
public:
    struct Hooks
    {
        // The generator power-on process (setup name, setup, reset metrology, corrections).
        std::function<void(const QString&, const WfgSetup&, bool, bool)> powerOn;
        // An acquisition of pulses and seconds for a setup; the callback always comes.
        std::function<void(qint32 pulses, qint32 seconds, bool start, const WfgSetup&, const eLambda&)> acquire;
        std::function<void()> stopAcquire;
        // Metrology ticks a second while a setup is generated.
        std::function<double(const WfgSetup&)> fdsPerSecond;
        std::function<void(PazzikStatus::PZ_USER_INPUT_STATE, const QString&)> prompt;
        // Files the active results and starts the next test.
        std::function<void()> record;
        std::function<void(const ErrorCodeString& reason)> cancel;
        // The operator's last decimal answer.
        std::function<double()> doubleReply;
    };

    static const char* const noPulseText;
    static const char* const pulseLostText;

    MeterTestRunners(PazzikStatus& status, const PazzikConfig& config, const GeneratorSetupRules& rules, Hooks hooks);

    // A test starts from its first step.
    void restart();
    // One step of the active test's runner; false when its type has none.
    bool step();

    // The readings of the meter-readings test, accepted only while it waits for them.
    ErrorCodeString meterReadingsConfirmed(const std::array<double, 6>& readings);

    qint32 subState() const { return state; }
    qint32 subStateCounter() const { return counter; }
    qint32 timeoutCount() const { return timeout; }
    double expectedFdsPerSecond() const { return fps; }
    bool waitingForMetStart() const { return waitingForStart; }

    void processMeterAccuracyTimeRunTest();
    void processMeterDriveTest();
    void processMeterTimedRegTest();
    void processMeterEnergyDeliveryTest();
    void processMeterDemandTest();
    void processMeterReadingsTest();

private:
    enum RegisterKind { TimedRegister, EnergyDelivery, Demand };

    void processRegisterTest(RegisterKind kind);
    void goTo(qint32 next);
    void updateAll();
    double secondsPerPulse(const WfgSetup& setup) const;
    WfgSetup slewSetup() const;
    WfgSetup testSetup() const;
    WfgSetup clearedTestSetup() const;
    void requestAcquire(qint32 pulses, qint32 seconds, const WfgSetup& setup);
    void noPulse(const QString& text);
    void outOfRange(const QString& promptText);
    // A tick count from seconds, bounded so that no infinite or huge period
    // reaches the integer.
    qint32 ticksOf(double seconds) const;

    PazzikStatus& status;
    const PazzikConfig& config;
    const GeneratorSetupRules& rules;
    Hooks hooks;
    qint32 state = 0;
    qint32 counter = 0;
    qint32 timeout = 0;
    double fps = 15;
    bool waitingForStart = false;
    std::array<double, 6> readingsReply{};
    bool hasReadingsReply = false;
    // Drops the answer of an acquisition asked for by a test that has since ended.
    quint64 generation = 0;
};
