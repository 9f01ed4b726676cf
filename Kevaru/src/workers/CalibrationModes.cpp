/*
 * Judges stored calibrations and runs the calibration modes as state machines on the bench. enter
 * checks the conditions and sets the operating mode and sub-state 0; from then on tick calls the
 * routine of the current mode, which does one small step and returns. Nothing here blocks:
 * operator replies, ramps, generator start and stop and storing are all waited for by returning
 * and looking again on a later tick. Answers to store requests arrive through awaitAnswer and are
 * consumed by waitForEngine. Errors and successes both leave the mode through goIdle with a
 * prompt.
 */
#include "workers/CalibrationModes.h"

#include "Linux/drivers/SettingsFile.h"
#include "workers/CtTestProcedures.h"
#include "workers/I_KevaruBench.h"
#include "drivers/BurdenController.h"
#include "drivers/CtBoardFpga.h"

#include <QDebug>
#include <QJsonArray>

#include <cmath>

namespace {
using S = KevaruStatus;
using R = CtBoardFpga;

// Both spellings are accepted. The model and board that WFG_CAL_POWER_ON writes must appear in
// these lists, or wfgVerdict refuses the calibration it stored.
const QStringList models{QStringLiteral("FEXO. 19"), QStringLiteral("FEXO19")};
const QStringList boards{QStringLiteral("FEXO. 19 - CT Board"), QStringLiteral("FEXO19 CT Board")};

// A gain of exactly 1.0 counts as never calibrated. One such channel in the range is enough, and
// channels beyond the end of the list are not looked at.
bool gainIsOne(const MetCalibration_3_0_0& cal, int first, int last)
{
    for (int c = first; c <= last && c < cal.chan.size(); ++c) {
        if (cal.chan[c].engCoef[1] == 1.0)
            return true;
    }
    return false;
}
}

// ---------------------------------------------------------------- verdicts

ErrorCodeString CalibrationModes::metVerdict(const MetCalibration_3_0_0& cal)
{
    const ErrorCodeString valid = cal.isValid();
    if (valid.errorCode != ERR_NONE)
        return valid;
    if (!models.contains(cal.model))
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology calibration is invalid - cal.model is invalid"));
    if (gainIsOne(cal, 0, 5))
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology is not calibrated!"));
    if (gainIsOne(cal, 6, 8))
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology probe channels are not calibrated!"));
    // Checked last and with a code of its own: this code therefore means that everything else
    // passed, which lets entryCheck tolerate it for modes other than burden.
    if (gainIsOne(cal, 9, 9))
        return ErrorCodeString(ERR_ADM_NOT_CALIBRATED, QStringLiteral("Metrology admittance channel is not calibrated!"));
    return ErrorCodeString();
}

ErrorCodeString CalibrationModes::wfgVerdict(const WfgCalibration_1_0_0& cal, const QString& ctBoardSerial)
{
    const ErrorCodeString valid = cal.isValid();
    if (valid.errorCode != ERR_NONE)
        return valid;
    const QString invalid = QStringLiteral("Waveform generator calibration is invalid - cal.%1 is invalid");
    if (!cal.calibrated)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Waveform generator is not calibrated!"));
    if (!models.contains(cal.model))
        return ErrorCodeString(ERR_INTERNAL, invalid.arg(QStringLiteral("model")));
    // Ties the calibration to one CT board; after a board is exchanged the stored one no longer
    // passes.
    if (cal.serial != ctBoardSerial)
        return ErrorCodeString(ERR_INTERNAL, invalid.arg(QStringLiteral("serial")));
    if (!boards.contains(cal.board))
        return ErrorCodeString(ERR_INTERNAL, invalid.arg(QStringLiteral("board")));
    return ErrorCodeString();
}

// ---------------------------------------------------------------- entering

ErrorCodeString CalibrationModes::entryCheck(Mode mode) const
{
    // External calibration skips the initialization, metrology and temperature checks, so it can
    // be entered on a unit that fails them.
    const bool external = mode == Mode::External;
    if (!external && !bench.initializationErrors().isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                 + bench.initializationErrors().first().toString());
    const qint32 met = bench.metCalibrationVerdict().errorCode;
    // The missing admittance calibration must not bar the way to the mode that produces it. Burden
    // calibration insists on a complete metrology calibration.
    const bool metAccepted = met == ERR_NONE || (met == ERR_ADM_NOT_CALIBRATED && mode != Mode::Burden);
    if (!external && !metAccepted)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix MET error and try again.\r\n\r\n") + bench.metCalibrationVerdict().toString());
    // Generator calibration is absent from this list because it creates the very record the
    // verdict is about.
    const bool needsWfg = mode == Mode::Admittance || mode == Mode::Burden;
    if (needsWfg && bench.wfgCalibrationVerdict().errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix WFG error and try again.\r\n\r\n") + bench.wfgCalibrationVerdict().toString());
    if (!external && bench.unitStatus().unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is too hot right now. Please let it cool off!"));
    const S::ZV_OPERATING_MODE now = bench.unitStatus().operatingMode;
    // External calibration may be entered again while it is running, which restarts its sequence.
    // Any other mode has to begin from idle.
    const bool free = now == S::ZV_MODE_IDLE || (external && now == S::ZV_MODE_EXT_CALIBRATION);
    if (!free)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    return ErrorCodeString();
}

ErrorCodeString CalibrationModes::enter(Mode mode)
{
    const ErrorCodeString refused = entryCheck(mode);
    if (refused.errorCode != ERR_NONE)
        return refused;
    static const QHash<int, S::ZV_OPERATING_MODE> modes{
        {int(Mode::External), S::ZV_MODE_EXT_CALIBRATION},
        {int(Mode::Wfg), S::ZV_MODE_WFG_CALIBRATION},
        {int(Mode::Admittance), S::ZV_MODE_ADM_CALIBRATION},
        {int(Mode::Burden), S::ZV_MODE_BURDEN_CALIBRATION},
    };
    bench.clearStation();
    // Set together with the mode, so that the new routine does not begin in a state number left by
    // the previous one.
    bench.setSubState(0);
    bench.unitStatus().operatingMode = modes.value(int(mode));
    // An answer left from an earlier run must not be taken for the answer to a store of this one.
    engineAnswer.reset();
    awaiting = false;
    return ErrorCodeString();
}

// The return value covers the checks alone. When it is free of errors the store has been
// requested, and its outcome is reported through the callback.
ErrorCodeString CalibrationModes::resetCalDate(const QDate& date, const QString& technician,
                                               const std::function<void(ErrorCodeString)>& stored)
{
    if (bench.unitStatus().operatingMode != S::ZV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY,
                               QStringLiteral("Device is busy! Cannot set calibration information while not in Idle Mode"));
    if (!bench.initializationErrors().isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                 + bench.initializationErrors().first().toString());
    // Stricter than entryCheck: a metrology calibration that lacks just the admittance channel is
    // refused as well.
    if (bench.metCalibrationVerdict().errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix: MET error and try again.\r\n\r\n")
                                                 + bench.metCalibrationVerdict().toString());
    if (date > bench.now().date())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: Calibration date can't be set to a future date"));
    // An invalid QDate reports the year 0 and is turned away here too.
    if (date.year() < 2000)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: input year too old!"));
    if (technician.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: input User can't be blank"));
    // A copy is edited, so the calibration held by the bench is not touched by this method itself.
    MetCalibration_3_0_0 cal = bench.metCalibrationToEdit();
    cal.calDate = QDateTime(date, QTime(0, 0), Qt::LocalTime);
    cal.technician = technician;
    bench.storeMetCalibration(cal, stored);
    return ErrorCodeString();
}

// tick calls a routine only while its mode is active. A different mode seen in the middle of a
// step was therefore set by a call made in that step, and the step must not carry on and overwrite
// its outcome.
bool CalibrationModes::ended(qint32 mode) const
{
    return bench.unitStatus().operatingMode != mode;
}

// Once the unit is idle, tick dispatches no further step of the sequence, so callers just return
// after this.
void CalibrationModes::returnToIdle(const QString& error)
{
    bench.goIdle();
    bench.setPrompt(S::ZV_WAIT_ERROR_MSG, error);
}

void CalibrationModes::finish(const QString& text)
{
    bench.goIdle();
    bench.setPrompt(S::ZV_WAIT_INFO_MSG, text);
}

// Call it once per store request and pass the result as the callback. The old answer is dropped
// first, so whatever engineAnswer holds later arrived after this call.
std::function<void(const ErrorCodeString&)> CalibrationModes::awaitAnswer()
{
    engineAnswer.reset();
    awaiting = true;
    // The answer may come after this object is gone. The weak pointer tells the callback so, and
    // since both live on the same thread the object cannot vanish between the check and the
    // assignment.
    const std::weak_ptr<bool> owner = alive;
    CalibrationModes* self = this;
    // Delivered on the bench's thread, the requester's.
    return [owner, self](const ErrorCodeString& answer) {
        if (!owner.expired())
            self->engineAnswer = answer;
    };
}

// True tells the caller to stop for this tick, either because no answer has come or because the
// store failed and the unit is already idle with an error. False means success and is reported
// once, since the answer is used up.
bool CalibrationModes::waitForEngine(const QString& what)
{
    if (!engineAnswer)
        return true;
    awaiting = false;
    const ErrorCodeString answer = *engineAnswer;
    engineAnswer.reset();
    if (answer.errorCode == ERR_NONE)
        return false;
    returnToIdle(what + QStringLiteral(" failed!\r\n\r\n") + answer.toString());
    return true;
}

void CalibrationModes::tick(bool newResult)
{
    switch (bench.unitStatus().operatingMode) {
    case S::ZV_MODE_EXT_CALIBRATION:
        // Runs on each tick, while the other modes wait for a new result. Their counters therefore
        // count measurement results and not ticks.
        processExternalCalibrationMode();
        break;
    case S::ZV_MODE_WFG_CALIBRATION:
        if (newResult)
            processWfgCalibrationMode();
        break;
    case S::ZV_MODE_ADM_CALIBRATION:
        if (newResult)
            processAdmCalibration();
        break;
    case S::ZV_MODE_BURDEN_CALIBRATION:
        if (newResult)
            processBurdenCalibration();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- lost records

const QString& CalibrationModes::samplesLostText()
{
    static const QString text = QStringLiteral("Samples were lost while measuring");
    return text;
}

// Cancels just those states whose measurement the gap would spoil; in any other state the loss is
// ignored and the sequence goes on.
void CalibrationModes::samplesLost()
{
    const qint32 state = bench.subState();
    QString what;
    switch (bench.unitStatus().operatingMode) {
    case S::ZV_MODE_WFG_CALIBRATION:
        if (state == WFG_CAL_STABALIZING)
            what = QStringLiteral("WFG calibration");
        break;
    case S::ZV_MODE_ADM_CALIBRATION:
        // The range depends on the order in which the enumerators are declared. A state inserted
        // between these two counts as measuring as well.
        if (state >= ADM_CAL_POWER_ON_1575 && state <= ADM_CAL_MEASURE_1575)
            what = QStringLiteral("Admittance calibration");
        break;
    case S::ZV_MODE_BURDEN_CALIBRATION:
        if (state == BRD_CAL_RAMP_SETTLE || state == BRD_CAL_RAMP_SAMPLE)
            what = QStringLiteral("Burden calibration");
        break;
    default:
        break;
    }
    if (what.isEmpty())
        return;
    qWarning().noquote() << Q_FUNC_INFO << what << samplesLostText();
    returnToIdle(what + QStringLiteral(" failed!\r\n\r\n") + samplesLostText());
}

// ---------------------------------------------------------------- external

void CalibrationModes::processExternalCalibrationMode()
{
    // The first tick switches the generator off and the second restarts the acquisition and resets
    // the converters. After that the mode idles in ECAL_NOP, and leaving it is up to code outside
    // this routine.
    switch (bench.subState()) {
    case ECAL_INIT:
        bench.wfgPowerOff(true);
        bench.setSubState(ECAL_ADC_RESET);
        return;
    case ECAL_ADC_RESET:
        bench.startAcquire(0, 0, false);
        bench.resetConverters();
        bench.setSubState(ECAL_NOP);
        return;
    case ECAL_NOP:
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid state";
        returnToIdle(QStringLiteral("Internal error! External cal mode canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- generator

void CalibrationModes::processWfgCalibrationMode()
{
    // While a prompt is open nothing advances. A state that follows a prompt can therefore read
    // the reply at once.
    if (bench.unitStatus().userInputState != S::ZV_WAIT_NONE)
        return;
    switch (bench.subState()) {
    case WFG_CAL_VERIFY:
        stateCounter = 0;
        // Checked before the relays move, so the current path is not switched over while the site
        // still drives current.
        if (bench.siteCurrentTicks() != 0) {
            returnToIdle(QStringLiteral("Detected customer Current! WFG calibration canceled"));
            return;
        }
        bench.ctBoard().relaysToDrive();
        bench.unitStatus().boolReplyButtons[0] = QStringLiteral("NO");
        bench.unitStatus().boolReplyButtons[1] = QStringLiteral("YES");
        bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Are the current cables bypassed?"));
        bench.setSubState(WFG_CAL_POWER_ON);
        return;
    case WFG_CAL_POWER_ON: {
        // A NO ends the mode quietly, without an error prompt.
        if (!bench.operatorPrompt().boolReply()) {
            bench.goIdle();
            return;
        }
        // The record is stored before the output starts, so that the amplitudes set below are not
        // converted with the old gains. The acceptance of this store is checked during the next
        // state.
        WfgCalibration_1_0_0 cal = bench.emptyWfgCalibration();
        cal.model = QStringLiteral("FEXO. 19");
        cal.board = QStringLiteral("FEXO. 19 - CT Board");
        cal.serial = bench.configuration().ctBoardSN.toString();
        bench.storeWfgCalibration(cal, awaitAnswer());
        // A quarter of the converter range, in counts. The same number is used later as numerator
        // of the gain, so the two uses must stay the same.
        dacQuarter = bench.generatorDatapointMask() >> 2;
        WfgSetup setup;
        setup.rmsIa = dacQuarter;
        setup.rmsIb = dacQuarter;
        setup.rmsIc = dacQuarter;
        bench.wfgPowerOn(WfgTarget(setup), true, true, false, true);
        stateCounter = 0;
        bench.setSubState(WFG_CAL_STABALIZING);
        return;
    }
    case WFG_CAL_STABALIZING:
        // A refused empty calibration would leave the old one under the
        // amplitudes measured now.
        if (awaiting && engineAnswer && waitForEngine(QStringLiteral("WFG calibration")))
            return;
        // The averages start when the output does: the ticks before it
        // would count as no current and read the amplifiers low.
        if (bench.wfgIsOff())
            return;
        // The first result with the output running restarts the acquisition, which keeps older
        // samples out of the averages.
        if (stateCounter == 0)
            bench.startAcquire(0, 0, false);
        // Three seconds expressed in results: at 4 results per second the twelfth one ends the
        // measurement.
        if (++stateCounter >= bench.fdsPerSecond() * 3) {
            // Read while the output still runs: the averages go on while it
            // stops, and results without current would read it low.
            for (int c = 3; c < 6; ++c)
                measuredAmps[size_t(c - 3)] =
                    c < bench.unitStatus().metResultsFd.chanAvg.size() ? bench.unitStatus().metResultsFd.chanAvg[c].acRms : 0.0;
            bench.setSubState(WFG_CAL_FINISH);
            bench.wfgPowerOff(false);
        }
        return;
    case WFG_CAL_FINISH:
        // The store below sets awaiting, so later ticks end in this branch and the gains are
        // computed once.
        if (awaiting) {
            if (!waitForEngine(QStringLiteral("WFG calibration")))
                finish(QStringLiteral("WFG calibration finished successfully"));
            return;
        }
        // The relays go back to the customer side only after the generator has stopped.
        if (!bench.wfgIsOff())
            return;
        bench.ctBoard().relaysToCustomer();
        if (ended(S::ZV_MODE_WFG_CALIBRATION))
            return;
        // Protects the indexes 3 to 5 used below.
        if (bench.wfgCalibrationToEdit().chan.size() < 6) {
            returnToIdle(QStringLiteral("Internal error! WFG calibration canceled!"));
            return;
        }
        // The gain is counts per ampere. With a mask of 65535 the drive is 16383 counts, and a
        // channel measured at 5 A gets 3276.6.
        for (int c = 3; c < 6; ++c)
            bench.wfgCalibrationToEdit().chan[c].engUnits = dacQuarter / measuredAmps[size_t(c - 3)];
        bench.wfgCalibrationToEdit().calibrated = true;
        bench.storeWfgCalibration(bench.wfgCalibrationToEdit(), awaitAnswer());
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid WFG calibration state";
        returnToIdle(QStringLiteral("Internal error! WFG calibration canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- admittance

double CalibrationModes::toneRms(bool voltage) const
{
    const MetFdPowerSummary& pair = bench.unitStatus().metResultsFd.powerSum[0];
    return CtTestProcedures::toneRms(voltage ? pair.vHarms : pair.iHarms);
}

// Called for two measurements. Without the tone it records the background in voltage and current;
// with the tone it subtracts that background and collects one admittance value per acquisition.
void CalibrationModes::admittanceMeasure(bool tone)
{
    ++stateCounter;
    // Passes over the first two results after the start, and any further ones for as long as the
    // acquisition is still running.
    if (stateCounter <= 2 || bench.unitStatus().metResultsFd.acquiring)
        return;
    const double v = toneRms(true);
    const double i = toneRms(false);
    if (!tone) {
        rms26VNoise = v;
        rms26INoise = i;
        bench.setSubState(ADM_CAL_POWER_ON_1575);
        return;
    }
    // Amperes per volt times 1000 are millisiemens. A current of 10.5 mA with 0.5 mA of background
    // and a voltage of 1.02 V with 0.02 V of background give 10 mS.
    milliSiemensCalc.computeStats((i - rms26INoise) / (v - rms26VNoise) * 1000);
    // Five values are averaged. Going back to the settle state starts a fresh acquisition for each
    // of them.
    if (milliSiemensCalc.getNum() < 5) {
        bench.setSubState(ADM_CAL_SETTLE_1575);
        return;
    }
    const double mean = milliSiemensCalc.getAvg();
    qInfo() << Q_FUNC_INFO << "Admittance calculaton:";
    qInfo() << "\tAvg:" << mean;
    qInfo() << "\tStdevPpm:" << milliSiemensCalc.getStdevPpm();
    bench.wfgPowerOff(false);
    // The expected value is the one the operator entered. A mean of 10.5 mS against 10 mS
    // multiplies the coefficient by 1.05, on top of the calibration already in use.
    if (bench.metCalibrationToEdit().chan.size() > 9)
        bench.metCalibrationToEdit().chan[9].engCoef[1] *= mean / milliSiemensCalc.getExpected();
    // Storing and powering off run side by side; the answer is picked up in ADM_CAL_FINISH.
    bench.storeMetCalibration(bench.metCalibrationToEdit(), awaitAnswer());
    bench.setSubState(ADM_CAL_WAIT_FOR_POWER_OFF);
}

void CalibrationModes::processAdmCalibration()
{
    if (bench.unitStatus().userInputState != S::ZV_WAIT_NONE)
        return;
    switch (bench.subState()) {
    case ADM_CAL_VERIFY:
        milliSiemensCalc.clearStats(1);
        stateCounter = 0;
        // Both voltage and current at the site must read zero before any relay is switched.
        if (bench.siteVoltageTicks() != 0) {
            returnToIdle(QStringLiteral("Detected customer Voltage! Admittance calibration canceled"));
        } else if (bench.siteCurrentTicks() != 0) {
            returnToIdle(QStringLiteral("Detected customer Current! Admittance calibration canceled"));
        } else {
            bench.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("Enter the milli-siemens of the connected circuit "));
            bench.setSubState(ADM_CAL_ENTER_TRANSITION_STATE);
        }
        return;
    case ADM_CAL_ENTER_TRANSITION_STATE: {
        const double reference = bench.operatorPrompt().doubleReply();
        milliSiemensCalc.clearStats(reference);
        // Written as a negation so that NaN is refused along with values outside the range.
        if (!(reference >= admittanceMinimum && reference <= admittanceMaximum)) {
            returnToIdle(QStringLiteral("Invalid input! Value must be between 1 and 1000! Admittance calibration canceled"));
            return;
        }
        // Each relay position has a state of its own, so one result passes between two switchings.
        bench.ctBoard().relaysToTransition(0, false);
        bench.setSubState(ADM_CAL_ENTER_ADMITTANCE_STATE);
        return;
    }
    case ADM_CAL_ENTER_ADMITTANCE_STATE:
        bench.ctBoard().relaysToBurden(0, false);
        bench.setSubState(ADM_CAL_SETTLE);
        return;
    case ADM_CAL_SETTLE:
        // The generator has not been started yet, so this acquisition sees the background alone.
        bench.startAdmittanceAcquire(0, 3);
        stateCounter = 0;
        bench.setSubState(ADM_CAL_MEASURE);
        return;
    case ADM_CAL_MEASURE:
        admittanceMeasure(false);
        return;
    case ADM_CAL_POWER_ON_1575:
        bench.ctBoard().setAdmittanceEnabled(true);
        bench.wfgPowerOn(bench.admittanceTestTone(), false, false, false, false);
        bench.setSubState(ADM_CAL_SETTLE_1575);
        return;
    case ADM_CAL_SETTLE_1575:
        // An acquisition begun before the tone is on would include silence and read low.
        if (bench.wfgIsOff())
            return;
        bench.startAdmittanceAcquire(0, 3);
        stateCounter = 0;
        bench.setSubState(ADM_CAL_MEASURE_1575);
        return;
    case ADM_CAL_MEASURE_1575:
        admittanceMeasure(true);
        return;
    case ADM_CAL_WAIT_FOR_POWER_OFF:
        // The relays may change only when the output is off, just as they were set before it was
        // on.
        if (!bench.wfgIsOff())
            return;
        bench.ctBoard().relaysToTransition(0, false);
        bench.ctBoard().setAdmittanceEnabled(false);
        bench.setSubState(ADM_CAL_FINISH);
        return;
    case ADM_CAL_FINISH:
        bench.ctBoard().relaysToCustomer();
        if (ended(S::ZV_MODE_ADM_CALIBRATION))
            return;
        // The routine comes back to this state with each result until the store has been answered;
        // a failure has already been reported by then.
        if (waitForEngine(QStringLiteral("Admittance calibration")))
            return;
        finish(QStringLiteral("Admittance calibration finished successfully"));
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid Admittance calibration state";
        returnToIdle(QStringLiteral("Internal error! Admittance calibration canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- burden

int CalibrationModes::burdenDecision(double previous, double now, double nominal)
{
    // Returns the next move in the search for the best code: 1 and -1 step the code up or down, 0
    // takes the present code, 2 the previous one, and 3 means the two readings fit no case. The
    // resistance is taken to rise with the code.
    if (now == nominal)
        return 0;
    // The first code for a target has nothing to compare with, so it just sets the direction.
    if (std::isnan(previous))
        return now > nominal ? -1 : 1;
    if (previous > nominal && now > nominal)
        return -1;
    if (previous < nominal && now < nominal)
        return 1;
    // The two readings lie on opposite sides of the nominal value, so the search has passed it and
    // one of these neighbouring codes is the closest.
    const bool between = (previous < nominal && nominal < now) || (now < nominal && nominal < previous);
    if (!between)
        return 3;
    // Relative errors in ppm. For a nominal 15, readings of 14.9 and then 15.2 are off by 6667 and
    // 13333, so the previous code wins; a tie goes to the present one.
    const double errPrevious = std::abs(previous - nominal) / nominal * 1e6;
    const double errNow = std::abs(now - nominal) / nominal * 1e6;
    return errPrevious < errNow ? 2 : 0;
}

void CalibrationModes::stepCode(int direction)
{
    const double nominal = BurdenController::burdensList[targetResistanceIndex];
    // The reading and its code are kept as a pair, because burdenDecision may choose the older one
    // after the next step.
    rDacOld = rDac;
    resistanceCalcOld = resistanceCalc;
    resistanceCalc.clearStats(nominal);
    // burdenSample lets codes from 11 to 253 through, so a step of one cannot wrap the byte.
    rDac = quint8(rDac + direction);
    bench.ctBoard().rampToRdac(rDac);
    bench.setSubState(BRD_CAL_RAMP_SETTLE);
}

void CalibrationModes::acceptCode(quint8 code)
{
    newRdacValues[targetResistanceIndex] = code;
    const int last = BurdenController::burdensList.size() - 1;
    if (targetResistanceIndex < last) {
        stateCounter = 0;
        ++targetResistanceIndex;
        // The search for the next burden starts from the code now in use for it, which normally
        // leaves few steps to go.
        rDac = rDacOld = bench.ctBoard().rdacList()[targetResistanceIndex];
        const double nominal = BurdenController::burdensList[targetResistanceIndex];
        // Both statistics are emptied; otherwise the reading of the last burden would be taken as
        // the previous one of this burden.
        resistanceCalc.clearStats(nominal);
        resistanceCalcOld.clearStats(nominal);
        bench.ctBoard().rampToRdac(rDac);
        bench.setSubState(BRD_CAL_RAMP_SETTLE);
        return;
    }
    bench.ctBoard().rampToRdac(0);
    bench.wfgPowerOff(false);
    bench.setSubState(BRD_CAL_SETTLE_DOWN);
}

void CalibrationModes::burdenSample()
{
    const QVector<MetFdChan>& inst = bench.unitStatus().metResultsFd.chanInst;
    // Index 3 is the current and index 6 the voltage on the probe channel. A short list gives
    // zeros, which end in the failures below instead of a read past the end.
    const double i = inst.size() > 6 ? inst[3].acRms : 0.0;
    const double v = inst.size() > 6 ? inst[6].acRms : 0.0;
    resistanceCalc.computeStats(v / i);
    QString failure;
    // The checks are not exclusive and the last one that applies supplies the text: with neither
    // current nor voltage the operator is told about the voltage.
    if (i < 0.025)
        failure = QStringLiteral("Unable to detect current IA! Burden calibration canceled. Make sure the adapter is connected");
    if (v < 0.01)
        failure = QStringLiteral(
            "Unable to detect voltage on probe channel A! Burden calibration canceled. Make sure the adapter is connected");
    if (rDac < 11 || rDac > 253)
        failure = QStringLiteral("Unable to determine the nesessary rDac! Burden calibration canceled");
    if (!failure.isEmpty()) {
        returnToIdle(failure);
        return;
    }
    // Three results are averaged for each code before a decision is made.
    if (resistanceCalc.getNum() < 3)
        return;
    const double nominal = BurdenController::burdensList[targetResistanceIndex];
    const double now = resistanceCalc.getAvg();
    // NaN stands for no previous reading, the form that burdenDecision expects.
    const double previous = resistanceCalcOld.getNum() > 0 ? resistanceCalcOld.getAvg() : std::nan("");
    const int decision = burdenDecision(previous, now, nominal);
    if (decision == -1 || decision == 1) {
        stepCode(decision);
        return;
    }
    if (decision == 3) {
        qWarning() << Q_FUNC_INFO << "Invalid burden calibration sample state";
        returnToIdle(QStringLiteral("Internal error! Unaccounted for burden cal sample state"));
        return;
    }
    const bool older = decision == 2;
    const double best = older ? previous : now;
    const quint8 code = older ? rDacOld : rDac;
    if (!std::isnan(previous))
        qInfo() << Q_FUNC_INFO << targetResistanceIndex << "Prv:" << previous << "New:" << now << "Best:" << best
                << code << (best - nominal) / nominal * 100;
    acceptCode(code);
}

void CalibrationModes::processBurdenCalibration()
{
    if (bench.unitStatus().userInputState != S::ZV_WAIT_NONE)
        return;
    switch (bench.subState()) {
    case BRD_CAL_VERIFY: {
        stateCounter = 0;
        // The search begins at the third entry. The two before it keep their present codes, which
        // are copied into newRdacValues below, so the saved list stays complete.
        targetResistanceIndex = 2;
        rDac = rDacOld = bench.ctBoard().rdacList()[2];
        resistanceCalc.clearStats(BurdenController::burdensList[2]);
        resistanceCalcOld.clearStats(BurdenController::burdensList[2]);
        newRdacValues.clear();
        for (quint8 code : bench.ctBoard().rdacList())
            newRdacValues << code;
        if (bench.siteCurrentTicks() != 0) {
            returnToIdle(QStringLiteral("Detected customer Current! Burden calibration canceled"));
            return;
        }
        bench.unitStatus().boolReplyButtons[0] = QStringLiteral("NO");
        bench.unitStatus().boolReplyButtons[1] = QStringLiteral("YES");
        bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Is the burden adapter connected?"));
        bench.setSubState(BRD_CAL_ENTER_TRANSITION_STATE);
        return;
    }
    case BRD_CAL_ENTER_TRANSITION_STATE:
        if (!bench.operatorPrompt().boolReply()) {
            bench.goIdle();
            return;
        }
        bench.ctBoard().setBurdenEnabled(true);
        bench.ctBoard().relaysToTransition(0, true);
        bench.setSubState(BRD_CAL_ENTER_BURDEN_STATE);
        return;
    case BRD_CAL_ENTER_BURDEN_STATE:
        bench.ctBoard().rampToBurden(15.0);
        bench.ctBoard().relaysToBurden(0, true);
        bench.ctBoard().setPhaseRelays(1, R::RLY_STATE_DRIVE_FROM_LOADBOX);
        bench.setSubState(BRD_CAL_ENABLE_CURRENT);
        return;
    case BRD_CAL_ENABLE_CURRENT: {
        WfgSetup setup;
        setup.rmsIb = 1.0;
        setup.frequency = bench.configuration().defaultFrequency;
        bench.wfgPowerOn(WfgTarget(setup), true, false, false, true);
        // Goes to the first target, whose code from the list VERIFY has already put in rDac;
        // stepCode counts on from there.
        bench.ctBoard().rampToBurden(BurdenController::burdensList[targetResistanceIndex]);
        bench.setSubState(BRD_CAL_RAMP_SETTLE);
        return;
    }
    case BRD_CAL_RAMP_SETTLE:
        // A ramp in progress or a missing output restarts the count, so three undisturbed results
        // in a row are needed before sampling.
        if (bench.ctBoard().burdenRamping() || bench.wfgIsOff()) {
            stateCounter = 0;
        } else if (++stateCounter >= 3) {
            stateCounter = 0;
            // Sampling starts from empty statistics, so no reading from an earlier code enters the
            // average.
            resistanceCalc.clearStats(BurdenController::burdensList[targetResistanceIndex]);
            bench.setSubState(BRD_CAL_RAMP_SAMPLE);
        }
        return;
    case BRD_CAL_RAMP_SAMPLE:
        burdenSample();
        return;
    case BRD_CAL_SETTLE_DOWN:
        // Both the ramp to code 0 and the shutdown of the output must be over before the relays
        // move.
        if (bench.ctBoard().burdenRamping() || !bench.wfgIsOff())
            return;
        bench.ctBoard().relaysToTransition(0, true);
        bench.setSubState(BRD_CAL_FINISH);
        return;
    case BRD_CAL_FINISH: {
        bench.ctBoard().setBurdenEnabled(false);
        bench.ctBoard().relaysToCustomer();
        if (ended(S::ZV_MODE_BURDEN_CALIBRATION))
            return;
        // The unit goes idle before the file is written, and the prompt then depends on whether
        // the save succeeded.
        bench.goIdle();
        QJsonArray codes;
        for (double code : newRdacValues)
            codes.append(code);
        // Temporary file, flush, rename: a failure at any step is reported
        // and leaves the codes in force untouched.
        const ErrorCodeString saved = SettingsFile::save(BurdenController::calibrationFile, codes);
        if (saved.errorCode != ERR_NONE)
            bench.setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unable to save new burden cal!\r\n\r\n")
                                                     + saved.toString());
        else
            bench.setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Burden calibration finished successfully"));
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << "Invalid burden calibration state";
        returnToIdle(QStringLiteral("Internal error! Burden calibration canceled!"));
        return;
    }
}
