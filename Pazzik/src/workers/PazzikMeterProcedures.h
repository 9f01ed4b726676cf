#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <array>

class GeneratorSetupRules;
class I_PazzikBench;

// The meter test board's six meter test procedures: small step machines,
// one step a metrology tick, that power the generator with the test's
// setup, start and watch an acquisition, ask the operator for register
// readings or a decision, and judge every socket's meter against the
// metrology reference, filing the test with the sequence engine. They work
// on the bench (its step, prompt, status, generator and acquisitions); the
// engine steps them on the core's thread, never while a prompt is open or a
// generator power process runs.
class PazzikMeterProcedures
{
public:
    static const char* const noPulseText;
    static const char* const pulseLostText;

    explicit PazzikMeterProcedures(I_PazzikBench& bench);

    // A test starts from its first step.
    void restart();

    // The readings of the meter-readings test, accepted only while it waits for them.
    ErrorCodeString meterReadingsConfirmed(const std::array<double, 6>& readings);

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

    PazzikStatus& status() const;
    const GeneratorSetupRules& rules() const;
    // The prompt, in the unit's wait states.
    void ask(PazzikStatus::PZ_USER_INPUT_STATE state, const QString& text);
    // Files the running test's results and starts the next test.
    void record();

    I_PazzikBench& bench;
    qint32 counter = 0;
    qint32 timeout = 0;
    double fps = 15;
    bool waitingForStart = false;
    std::array<double, 6> readingsReply{};
    bool hasReadingsReply = false;
    // Drops the answer of an acquisition asked for by a test that has since ended.
    quint64 generation = 0;
};
