#pragma once

#include "Common/drivers/math/StatsCalculator.h"
#include "Common/drivers/math/StatsCalculatorPhase.h"
#include "Common/structs/Complex.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/db/results/CtTestResult.h"

#include <QVector>

class I_KevaruBench;
class KevaruStatus;

// The in-service CT tests of the sequence engine, each a sub-state machine
// the engine steps once per metrology tick while the test runs and no prompt
// is open: ratio and burden (the probe on the primary against the unit's
// current input in the secondary loop, as found and at each added burden),
// admittance (the loop's admittance at a 1575 Hz tone) and demagnetisation
// (the burden raised to the CT's maximum and lowered again). Also the
// grading of ratio and burden results and the operator's changes to
// finished results.
class CtTestProcedures
{
public:
    enum BurdenRatioState : qint32 {
        BAR_VERIFY,
        BAR_ENTER_CL_STATE,
        BAR_START,
        BAR_MEASURE_BASELINE,
        BAR_ENTER_BURDEN_STATE,
        BAR_RAMP_SETTLE,
        BAR_RAMP_SAMPLE,
        BAR_SETTLE_DOWN,
        BAR_FINISH,
    };
    enum AdmittanceState : qint32 {
        ADM_VERIFY,
        ADM_ENTER_CL_STATE,
        ADM_ENTER_TRANSITION_STATE,
        ADM_ENTER_ADMITTANCE_STATE,
        ADM_SETTLE,
        ADM_MEASURE,
        ADM_POWER_ON_1575,
        ADM_SETTLE_1575,
        ADM_MEASURE_1575,
        ADM_WAIT_FOR_POWER_OFF,
        ADM_FINISH,
    };
    enum DemagState : qint32 {
        DMG_VERIFY,
        DMG_ENTER_CL_STATE,
        DMG_ENTER_TRANSITION_STATE,
        DMG_ENTER_BURDEN_STATE,
        DMG_STALL,
        DMG_RAMP_UP,
        DMG_SIT,
        DMG_RAMP_DOWN,
        DMG_LEAVE_TRANSITION_STATE,
        DMG_FINISH,
    };

    static constexpr int baselineSamples = 10;
    static constexpr int burdenSamples = 3;
    static constexpr int admittanceSamples = 5;
    static constexpr double bypassedMilliSiemens = 1000.0;

    explicit CtTestProcedures(I_KevaruBench& bench) : bench(bench) {}

    void processCtBurdenAndRatioTest();
    void processCtAdmittanceTest();
    void processCtDemagTest();
    // A new admittance test starts without the samples or the warning of an
    // earlier, possibly cancelled one.
    void resetAdmittance();

    // The burden list's entries up to maxTestBurden, in list order.
    static QVector<double> burdenSteps(double maxTestBurden);
    // Secondary phase minus primary phase folded to [-180, 180).
    static double deltaPhase(double secondaryDegrees, double primaryDegrees);
    // The larger of the ratio error and the transformer correction error,
    // in percent, for a phase difference (secondary minus primary, as the
    // metrology engine reports phases: positive lagging) in degrees.
    static double accuracyFigure(double rcf, double deltaPhaseDegrees);
    // The tone between the 26th and 27th harmonics of 60 Hz, as RMS.
    static double toneRms(const QVector<Complex>& harms);
    static double powerFrequencyRms(const QVector<Complex>& harms);
    // The 1575 Hz test current on channel IA.
    static WfgTarget admittanceTone(double rms);
    // The burden a demagnetisation raises the loop to: the CT's maximum test
    // burden, or the list's last when the CT has none.
    static double demagBurden(double maxTestBurden);
    // The primary estimate for an unknown rating: to the nearest 10.
    static double roundedPrimary(double estimate);

    // Grades in place against the CT ratio of record.
    static void gradeBurdenRatio(CtTestResult& result, const CtRatio& ratio);
    ErrorCodeString passFailBurdenRatio(qint32 index, qint32 iteration, quint8 phase, double multiplier);
    ErrorCodeString passFailAdmittance(qint32 index, qint32 iteration, quint8 phase, bool passed);

    // Read by tests and by the admittance calibration.
    static ErrorCodeString betweenTests(const KevaruStatus& status, const QString& what);

private:
    CtTestResult& result();
    qint32 phase();
    CtRatio defaultRatio(int phase) const;
    // The ratio the test reads, with the estimate of an unknown primary.
    CtRatio testRatio();
    void clearStep(int step);
    void measure(bool estimatePrimary);
    bool customerStateReady();
    void enterCustomerState(qint32 verifyState);
    void baseline();
    void finishBurdenRatio();
    void rampSample();
    void admittanceMeasure(bool tone);
    void startAdmittanceAcquire(int seconds);
    void invalidState(const char* warning);

    I_KevaruBench& bench;

    // Ratio and burden working data.
    qint32 currentChannel = 3;
    qint32 probeChannel = 6;
    double CTW = 1;
    qint32 rDacIndex = 0;
    qint32 stateCounter = 0;
    bool tryAgainPopup = false;
    qint32 ratioPopup = 0;
    double priNomlEstimate = 0;
    QVector<double> steps;
    QVector<StatsCalculator> statsPriCurrent, statsSecCurrent, statsTargetBurden, statsMeasuredBurden, statsRatio,
        statsRCF, statsPercentRatioError, statsAccuracyClass;
    QVector<StatsCalculatorPhase> statsDeltaPhase;
    QVector<CtBurdenAndRatioMeasurement> measurements;

    // Admittance and demagnetisation working data.
    StatsCalculator milliSiemensCalc;
    double rms26VNoise = 0;
    double rms26INoise = 0;
    bool detectedCurrent = false;
    double targetBurden = 0;
};
