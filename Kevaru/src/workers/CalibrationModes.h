#pragma once

#include "Common/drivers/math/StatsCalculator.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/WfgCalibration_1_0_0.h"

#include <QDate>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class I_KevaruBench;

// The core's calibration modes, each a sub-state machine called once per
// tick while its mode is active: external (the generator off, the converters
// restarted, then passive for a calibration station), the generator's
// (DAC counts per ampere of the three current outputs), the admittance
// path's (channel 9's gain against a reference loop) and the burden
// network's (the potentiometer code nearest each nominal burden, written to
// the burden calibration file). Also the verdicts on every calibration the
// engines report. Every calibration that an engine stores is awaited: the
// mode reports success only once the engine has accepted and saved it.
class CalibrationModes
{
public:
    enum ExternalState : qint32 { ECAL_INIT, ECAL_ADC_RESET, ECAL_NOP };
    enum WfgState : qint32 { WFG_CAL_VERIFY, WFG_CAL_POWER_ON, WFG_CAL_STABALIZING, WFG_CAL_FINISH };
    enum AdmittanceState : qint32 {
        ADM_CAL_VERIFY,
        ADM_CAL_ENTER_TRANSITION_STATE,
        ADM_CAL_ENTER_ADMITTANCE_STATE,
        ADM_CAL_POWER_ON_1575,
        ADM_CAL_SETTLE,
        ADM_CAL_MEASURE,
        ADM_CAL_SETTLE_1575,
        ADM_CAL_MEASURE_1575,
        ADM_CAL_WAIT_FOR_POWER_OFF,
        ADM_CAL_FINISH,
    };
    enum BurdenState : qint32 {
        BRD_CAL_VERIFY,
        BRD_CAL_ENTER_TRANSITION_STATE,
        BRD_CAL_ENTER_BURDEN_STATE,
        BRD_CAL_ENABLE_CURRENT,
        BRD_CAL_RAMP_SETTLE,
        BRD_CAL_RAMP_SAMPLE,
        BRD_CAL_SETTLE_DOWN,
        BRD_CAL_FINISH,
    };
    enum class Mode { External, Wfg, Admittance, Burden };

    static constexpr double admittanceMinimum = 1;
    static constexpr double admittanceMaximum = 1000;

    explicit CalibrationModes(I_KevaruBench& bench) : bench(bench) {}

    // The entry checks, then the mode with its first sub-state.
    ErrorCodeString enter(Mode mode);
    // A new calibration date and technician for the metrology calibration,
    // stored by the engine, which answers `stored`; else the refusal.
    ErrorCodeString resetCalDate(const QDate& date, const QString& technician,
                                 const std::function<void(ErrorCodeString)>& stored);

    // One tick of the calibration mode the unit is in: on a new result, or
    // on the watchdog without one, which only the external mode (passive,
    // measuring nothing itself) takes; the others average what each result
    // brings.
    void tick(bool newResult);
    void processExternalCalibrationMode();
    void processWfgCalibrationMode();
    void processAdmCalibration();
    void processBurdenCalibration();
    // Records were lost on the way from the converters: a calibration that
    // is measuring would average them in, so it ends with the reason and
    // stores nothing more.
    void samplesLost();
    static const QString& samplesLostText();

    // The verdicts on a reported calibration.
    static ErrorCodeString metVerdict(const MetCalibration_3_0_0& cal);
    static ErrorCodeString wfgVerdict(const WfgCalibration_1_0_0& cal, const QString& ctBoardSerial);

    // The code of a step once the measured resistance has met or crossed the
    // nominal one: -1 step down, +1 step up, 0 accept `rDac`, 2 accept
    // `rDacOld`, 3 no rule fits. `previous` is NaN for the step's first code.
    static int burdenDecision(double previous, double now, double nominal);

private:
    ErrorCodeString entryCheck(Mode mode) const;
    // A device error met on the way (a CT board order not taken) has ended
    // the mode: nothing more is stored or announced.
    bool ended(qint32 mode) const;
    void returnToIdle(const QString& error);
    void finish(const QString& text);
    // Hands the engine's answer back on the bench's thread.
    std::function<void(const ErrorCodeString&)> awaitAnswer();
    // True while an answer is pending; an error ends the mode with it.
    bool waitForEngine(const QString& what);
    double toneRms(bool voltage) const;
    void admittanceMeasure(bool tone);
    void burdenSample();
    void acceptCode(quint8 code);
    void stepCode(int direction);

    I_KevaruBench& bench;
    // An engine answering after the modes are gone finds this expired.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    qint32 stateCounter = 0;
    quint32 dacQuarter = 0;
    std::array<double, 3> measuredAmps{};
    std::optional<ErrorCodeString> engineAnswer;
    bool awaiting = false;

    StatsCalculator milliSiemensCalc;
    double rms26VNoise = 0;
    double rms26INoise = 0;

    int targetResistanceIndex = 2;
    quint8 rDac = 0;
    quint8 rDacOld = 0;
    StatsCalculator resistanceCalc;
    StatsCalculator resistanceCalcOld;
    QVector<double> newRdacValues;
};
