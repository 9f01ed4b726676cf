#pragma once

#include <QtGlobal>

class I_KevaruBench;
class MeterTestResult;
class MetFdResults;
class MetrologyResult;
class MetTdResults;

// The meter tests of the sequence engine, each a sub-state machine the engine
// steps once per metrology tick while the test runs and no prompt is open:
// accuracy and time run (meter pulses against the unit's own energy, with
// slewing to the first pulse when pulses are far apart), drive, timed
// register, energy delivery and demand. They work on the bench's state and
// through its generator, CT board and acquisition.
class MeterTestProcedures
{
public:
    enum AccuracyState : qint32 {
        ATR_VERIFY,
        ATR_ENTER_CL_STATE,
        ATR_POWER_ON,
        ATR_UPDATE_DRV_STATE_SLEW,
        ATR_SLEWING,
        ATR_UPDATE_DRV_STATE,
        ATR_STABALIZING,
        ATR_MEASURE,
        ATR_END,
    };
    enum DriveState : qint32 {
        DRV_VERIFY,
        DRV_ENTER_CL_STATE,
        DRV_POWER_ON,
        DRV_UPDATE_DRV_STATE,
        DRV_INTERVAL,
    };
    enum RegisterState : qint32 {
        TED_VERIFY,
        TED_ENTER_CL_STATE,
        TED_USER_START,
        TED_POWER_ON,
        TED_UPDATE_DRV_STATE,
        TED_WAIT_FOR_15MIN_INTERVAL,
        TED_INTERVAL,
        TED_INTERVAL_SETTLE,
        TED_USER_END,
    };
    enum class RegisterKind { TimedRegister, EnergyDelivery };

    static constexpr double stabilisingSeconds = 5.0;
    static constexpr double slewLeadSeconds = 12.0;
    static constexpr double slewMinSecondsPerPulse = 20.75;
    static constexpr double slewFractionCap = 0.75;
    static constexpr double slewSecondsPerPulse = 5.0;

    explicit MeterTestProcedures(I_KevaruBench& bench) : bench(bench) {}

    void processMeterAccuracyTimeRunTest();
    void processMeterDriveTest();
    void processMeterTimedRegTest() { processRegisterTest(RegisterKind::TimedRegister); }
    void processMeterEnergyDeliveryTest() { processRegisterTest(RegisterKind::EnergyDelivery); }
    void processMeterDemandTest();

    // The slew fraction of a pulse for a test of T seconds a pulse.
    static double slewFraction(double testSecondsPerPulse);
    // The slew current: the one that gives 5 s a pulse (from the seconds a
    // pulse at 1 A), capped by the meter's class and the generator's limit.
    static double slewCurrent(double secondsPerPulseAt1A, double meterClass, double maxSynCurrent);
    // The unit's energies, powers and channel readings since the count began.
    static void readMetrology(const MetTdResults& td, const MetFdResults& fd, MetrologyResult& result);

private:
    MeterTestResult& result();
    void processRegisterTest(RegisterKind kind);
    // Customer load ("CL"): the generator stays off.
    bool customerLoad();
    // The first checks of every meter test; false when a prompt was raised.
    bool siteVoltagePresent();
    // Site voltage, then the wiring for customer load or for the generator:
    // a prompt, the way to the customer state, or the relays in drive and on
    // to powering on.
    void verifyWiring(qint32 enterCustomerLoadState, qint32 powerOnState);
    // Once the generator is off: customer state, ask for the load, verify again.
    void enterCustomerLoad(qint32 verifyState);
    // Starts the count of an accuracy or time-run test: what spoilt the
    // figures before it (records lost while slewing) does not touch it.
    void startCount();
    void accuracyPowerOn();
    void accuracyMeasure();
    void pulseLost();
    double referenceEnergy(const MeterTestResult& r) const;

    I_KevaruBench& bench;
    qint64 stateCounter = 0;
    qint64 timeoutCount = 0;
};
