#include "workers/CalibrationModes.h"

#include "Linux/drivers/SettingsFile.h"
#include "workers/CtTestProcedures.h"
#include "workers/KevaruCore.h"
#include "workers/WfgEngine.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>

#include <cmath>

namespace {
using S = KevaruStatus;
using R = CtBoardFpga;

const QStringList models{QStringLiteral("FEXO. 19"), QStringLiteral("FEXO19")};
const QStringList boards{QStringLiteral("FEXO. 19 - CT Board"), QStringLiteral("FEXO19 CT Board")};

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
    if (cal.serial != ctBoardSerial)
        return ErrorCodeString(ERR_INTERNAL, invalid.arg(QStringLiteral("serial")));
    if (!boards.contains(cal.board))
        return ErrorCodeString(ERR_INTERNAL, invalid.arg(QStringLiteral("board")));
    return ErrorCodeString();
}

// ---------------------------------------------------------------- entering

ErrorCodeString CalibrationModes::entryCheck(Mode mode) const
{
    const bool external = mode == Mode::External;
    if (!external && !core.initErrors.isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                 + core.initErrors.first().toString());
    const qint32 met = core.metCalError.errorCode;
    const bool metAccepted = met == ERR_NONE || (met == ERR_ADM_NOT_CALIBRATED && mode != Mode::Burden);
    if (!external && !metAccepted)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix MET error and try again.\r\n\r\n") + core.metCalError.toString());
    const bool needsWfg = mode == Mode::Admittance || mode == Mode::Burden;
    if (needsWfg && core.wfgCalError.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix WFG error and try again.\r\n\r\n") + core.wfgCalError.toString());
    if (!external && core.status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is too hot right now. Please let it cool off!"));
    const S::ZV_OPERATING_MODE now = core.status.operatingMode;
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
    core.setStationInfo(MeterStation(), eLambda());
    core.setSubState(0);
    core.status.operatingMode = modes.value(int(mode));
    engineAnswer.reset();
    awaiting = false;
    return ErrorCodeString();
}

void CalibrationModes::returnToIdle(const QString& error)
{
    core.goIdle();
    core.setPrompt(S::ZV_WAIT_ERROR_MSG, error);
}

void CalibrationModes::finish(const QString& text)
{
    core.goIdle();
    core.setPrompt(S::ZV_WAIT_INFO_MSG, text);
}

std::function<void(const ErrorCodeString&)> CalibrationModes::awaitAnswer()
{
    engineAnswer.reset();
    awaiting = true;
    QPointer<KevaruCore> owner(&core);
    CalibrationModes* self = this;
    // Delivered on the core's thread, the requester's.
    return [owner, self](const ErrorCodeString& answer) {
        if (owner)
            self->engineAnswer = answer;
    };
}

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

// ---------------------------------------------------------------- external

void CalibrationModes::processExternalCalibrationMode()
{
    switch (core.subState) {
    case ECAL_INIT:
        core.wfgPowerOffSequence(true);
        core.setSubState(ECAL_ADC_RESET);
        return;
    case ECAL_ADC_RESET:
        core.setAndStartAcquire(0, 0, false);
        emit core.metSetAdcsEnabledReq(false);
        emit core.metSetAdcsEnabledReq(true);
        core.setSubState(ECAL_NOP);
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
    if (core.status.userInputState != S::ZV_WAIT_NONE)
        return;
    switch (core.subState) {
    case WFG_CAL_VERIFY:
        stateCounter = 0;
        if (core.customerCurrentCounter != 0) {
            returnToIdle(QStringLiteral("Detected customer Current! WFG calibration canceled"));
            return;
        }
        core.relayController.enterRelayState(R::RLY_STATE_DRIVE_FROM_LOADBOX, R::RLY_STATE_DRIVE_FROM_LOADBOX,
                                             R::RLY_STATE_DRIVE_FROM_LOADBOX, false);
        core.status.boolReplyButtons[0] = QStringLiteral("NO");
        core.status.boolReplyButtons[1] = QStringLiteral("YES");
        core.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Are the current cables bypassed?"));
        core.setSubState(WFG_CAL_POWER_ON);
        return;
    case WFG_CAL_POWER_ON: {
        if (!core.prompt.boolReply()) {
            core.goIdle();
            return;
        }
        auto* engine = qobject_cast<WfgEngine*>(core.WFG);
        WfgCalibration_1_0_0 cal = engine ? engine->getEmptyCalibration() : WfgCalibration_1_0_0();
        cal.model = QStringLiteral("FEXO. 19");
        cal.board = QStringLiteral("FEXO. 19 - CT Board");
        cal.serial = core.config.ctBoardSN.toString();
        emit core.wfgSetCalibrationReq(cal, true, awaitAnswer());
        dacQuarter = core.WFG ? core.WFG->getDatapointMask() >> 2 : 0;
        WfgSetup setup;
        setup.rmsIa = dacQuarter;
        setup.rmsIb = dacQuarter;
        setup.rmsIc = dacQuarter;
        core.wfgPowerOnSequence(WfgTarget(setup), true, true, false, true);
        stateCounter = 0;
        core.setSubState(WFG_CAL_STABALIZING);
        return;
    }
    case WFG_CAL_STABALIZING:
        // A refused empty calibration would leave the old one under the
        // amplitudes measured now.
        if (awaiting && engineAnswer && waitForEngine(QStringLiteral("WFG calibration")))
            return;
        // The averages start when the output does: the ticks before it
        // would count as no current and read the amplifiers low.
        if (core.wfgIsOff())
            return;
        if (stateCounter == 0)
            core.setAndStartAcquire(0, 0, false);
        if (++stateCounter >= core.expectedFdsPerSecond * 3) {
            // Read while the output still runs: the averages go on while it
            // stops, and results without current would read it low.
            for (int c = 3; c < 6; ++c)
                measuredAmps[size_t(c - 3)] =
                    c < core.status.metResultsFd.chanAvg.size() ? core.status.metResultsFd.chanAvg[c].acRms : 0.0;
            core.setSubState(WFG_CAL_FINISH);
            core.wfgPowerOffSequence(false);
        }
        return;
    case WFG_CAL_FINISH:
        if (awaiting) {
            if (!waitForEngine(QStringLiteral("WFG calibration")))
                finish(QStringLiteral("WFG calibration finished successfully"));
            return;
        }
        if (!core.wfgIsOff())
            return;
        core.relayController.enterCustomerState();
        if (core.wfgCal.chan.size() < 6) {
            returnToIdle(QStringLiteral("Internal error! WFG calibration canceled!"));
            return;
        }
        for (int c = 3; c < 6; ++c)
            core.wfgCal.chan[c].engUnits = dacQuarter / measuredAmps[size_t(c - 3)];
        core.wfgCal.calibrated = true;
        emit core.wfgSetCalibrationReq(core.wfgCal, true, awaitAnswer());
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
    const MetFdPowerSummary& pair = core.status.metResultsFd.powerSum[0];
    return CtTestProcedures::toneRms(voltage ? pair.vHarms : pair.iHarms);
}

void CalibrationModes::admittanceMeasure(bool tone)
{
    ++stateCounter;
    if (stateCounter <= 2 || core.status.metResultsFd.acquiring)
        return;
    const double v = toneRms(true);
    const double i = toneRms(false);
    if (!tone) {
        rms26VNoise = v;
        rms26INoise = i;
        core.setSubState(ADM_CAL_POWER_ON_1575);
        return;
    }
    milliSiemensCalc.computeStats((i - rms26INoise) / (v - rms26VNoise) * 1000);
    if (milliSiemensCalc.getNum() < 5) {
        core.setSubState(ADM_CAL_SETTLE_1575);
        return;
    }
    const double mean = milliSiemensCalc.getAvg();
    qInfo() << Q_FUNC_INFO << "Admittance calculaton:";
    qInfo() << "\tAvg:" << mean;
    qInfo() << "\tStdevPpm:" << milliSiemensCalc.getStdevPpm();
    core.wfgPowerOffSequence(false);
    if (core.metCal.chan.size() > 9)
        core.metCal.chan[9].engCoef[1] *= mean / milliSiemensCalc.getExpected();
    emit core.metSetCalibrationReq(core.metCal, true, awaitAnswer());
    core.setSubState(ADM_CAL_WAIT_FOR_POWER_OFF);
}

void CalibrationModes::processAdmCalibration()
{
    if (core.status.userInputState != S::ZV_WAIT_NONE)
        return;
    switch (core.subState) {
    case ADM_CAL_VERIFY:
        milliSiemensCalc.clearStats(1);
        stateCounter = 0;
        if (core.customerVoltageCounter != 0) {
            returnToIdle(QStringLiteral("Detected customer Voltage! Admittance calibration canceled"));
        } else if (core.customerCurrentCounter != 0) {
            returnToIdle(QStringLiteral("Detected customer Current! Admittance calibration canceled"));
        } else {
            core.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("Enter the milli-siemens of the connected circuit "));
            core.setSubState(ADM_CAL_ENTER_TRANSITION_STATE);
        }
        return;
    case ADM_CAL_ENTER_TRANSITION_STATE: {
        const double reference = core.prompt.doubleReply();
        milliSiemensCalc.clearStats(reference);
        if (!(reference >= admittanceMinimum && reference <= admittanceMaximum)) {
            returnToIdle(QStringLiteral("Invalid input! Value must be between 1 and 1000! Admittance calibration canceled"));
            return;
        }
        core.relayController.enterTransitionState(0, false);
        core.setSubState(ADM_CAL_ENTER_ADMITTANCE_STATE);
        return;
    }
    case ADM_CAL_ENTER_ADMITTANCE_STATE:
        core.relayController.enterBurdenState(0, false);
        core.setSubState(ADM_CAL_SETTLE);
        return;
    case ADM_CAL_SETTLE:
        core.setAndStartAdmittanceAcquire(0, 3);
        stateCounter = 0;
        core.setSubState(ADM_CAL_MEASURE);
        return;
    case ADM_CAL_MEASURE:
        admittanceMeasure(false);
        return;
    case ADM_CAL_POWER_ON_1575:
        core.ctFpga.setAdmittanceEnabled(true);
        core.wfgPowerOnSequence(core.admittanceTestTone(), false, false, false, false);
        core.setSubState(ADM_CAL_SETTLE_1575);
        return;
    case ADM_CAL_SETTLE_1575:
        if (core.wfgIsOff())
            return;
        core.setAndStartAdmittanceAcquire(0, 3);
        stateCounter = 0;
        core.setSubState(ADM_CAL_MEASURE_1575);
        return;
    case ADM_CAL_MEASURE_1575:
        admittanceMeasure(true);
        return;
    case ADM_CAL_WAIT_FOR_POWER_OFF:
        if (!core.wfgIsOff())
            return;
        core.relayController.enterTransitionState(0, false);
        core.ctFpga.setAdmittanceEnabled(false);
        core.setSubState(ADM_CAL_FINISH);
        return;
    case ADM_CAL_FINISH:
        core.relayController.enterCustomerState();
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
    if (now == nominal)
        return 0;
    if (std::isnan(previous))
        return now > nominal ? -1 : 1;
    if (previous > nominal && now > nominal)
        return -1;
    if (previous < nominal && now < nominal)
        return 1;
    const bool between = (previous < nominal && nominal < now) || (now < nominal && nominal < previous);
    if (!between)
        return 3;
    const double errPrevious = std::abs(previous - nominal) / nominal * 1e6;
    const double errNow = std::abs(now - nominal) / nominal * 1e6;
    return errPrevious < errNow ? 2 : 0;
}

void CalibrationModes::stepCode(int direction)
{
    const double nominal = BurdenController::burdensList[targetResistanceIndex];
    rDacOld = rDac;
    resistanceCalcOld = resistanceCalc;
    resistanceCalc.clearStats(nominal);
    rDac = quint8(rDac + direction);
    core.burdenController->rampToRdac(rDac);
    core.setSubState(BRD_CAL_RAMP_SETTLE);
}

void CalibrationModes::acceptCode(quint8 code)
{
    newRdacValues[targetResistanceIndex] = code;
    const int last = BurdenController::burdensList.size() - 1;
    if (targetResistanceIndex < last) {
        stateCounter = 0;
        ++targetResistanceIndex;
        rDac = rDacOld = core.burdenController->getRdacList()[targetResistanceIndex];
        const double nominal = BurdenController::burdensList[targetResistanceIndex];
        resistanceCalc.clearStats(nominal);
        resistanceCalcOld.clearStats(nominal);
        core.burdenController->rampToRdac(rDac);
        core.setSubState(BRD_CAL_RAMP_SETTLE);
        return;
    }
    core.burdenController->rampToRdac(0);
    core.wfgPowerOffSequence(false);
    core.setSubState(BRD_CAL_SETTLE_DOWN);
}

void CalibrationModes::burdenSample()
{
    const QVector<MetFdChan>& inst = core.status.metResultsFd.chanInst;
    const double i = inst.size() > 6 ? inst[3].acRms : 0.0;
    const double v = inst.size() > 6 ? inst[6].acRms : 0.0;
    resistanceCalc.computeStats(v / i);
    QString failure;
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
    if (resistanceCalc.getNum() < 3)
        return;
    const double nominal = BurdenController::burdensList[targetResistanceIndex];
    const double now = resistanceCalc.getAvg();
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
    if (core.status.userInputState != S::ZV_WAIT_NONE)
        return;
    BurdenController& burden = *core.burdenController;
    switch (core.subState) {
    case BRD_CAL_VERIFY: {
        stateCounter = 0;
        targetResistanceIndex = 2;
        rDac = rDacOld = burden.getRdacList()[2];
        resistanceCalc.clearStats(BurdenController::burdensList[2]);
        resistanceCalcOld.clearStats(BurdenController::burdensList[2]);
        newRdacValues.clear();
        for (quint8 code : burden.getRdacList())
            newRdacValues << code;
        if (core.customerCurrentCounter != 0) {
            returnToIdle(QStringLiteral("Detected customer Current! Burden calibration canceled"));
            return;
        }
        core.status.boolReplyButtons[0] = QStringLiteral("NO");
        core.status.boolReplyButtons[1] = QStringLiteral("YES");
        core.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Is the burden adapter connected?"));
        core.setSubState(BRD_CAL_ENTER_TRANSITION_STATE);
        return;
    }
    case BRD_CAL_ENTER_TRANSITION_STATE:
        if (!core.prompt.boolReply()) {
            core.goIdle();
            return;
        }
        burden.setBurdenEnabled(true);
        core.relayController.enterTransitionState(0, true);
        core.setSubState(BRD_CAL_ENTER_BURDEN_STATE);
        return;
    case BRD_CAL_ENTER_BURDEN_STATE:
        burden.rampToBurden(15.0);
        core.relayController.enterBurdenState(0, true);
        core.ctFpga.setRelayControlReg(1, R::RLY_STATE_DRIVE_FROM_LOADBOX);
        core.setSubState(BRD_CAL_ENABLE_CURRENT);
        return;
    case BRD_CAL_ENABLE_CURRENT: {
        WfgSetup setup;
        setup.rmsIb = 1.0;
        setup.frequency = core.config.defaultFrequency;
        core.wfgPowerOnSequence(WfgTarget(setup), true, false, false, true);
        burden.rampToBurden(BurdenController::burdensList[targetResistanceIndex]);
        core.setSubState(BRD_CAL_RAMP_SETTLE);
        return;
    }
    case BRD_CAL_RAMP_SETTLE:
        if (burden.isRamping() || core.wfgIsOff()) {
            stateCounter = 0;
        } else if (++stateCounter >= 3) {
            stateCounter = 0;
            resistanceCalc.clearStats(BurdenController::burdensList[targetResistanceIndex]);
            core.setSubState(BRD_CAL_RAMP_SAMPLE);
        }
        return;
    case BRD_CAL_RAMP_SAMPLE:
        burdenSample();
        return;
    case BRD_CAL_SETTLE_DOWN:
        if (burden.isRamping() || !core.wfgIsOff())
            return;
        core.relayController.enterTransitionState(0, true);
        core.setSubState(BRD_CAL_FINISH);
        return;
    case BRD_CAL_FINISH: {
        burden.setBurdenEnabled(false);
        core.relayController.enterCustomerState();
        core.goIdle();
        QJsonArray codes;
        for (double code : newRdacValues)
            codes.append(code);
        // Temporary file, flush, rename: a failure at any step is reported
        // and leaves the codes in force untouched.
        const ErrorCodeString saved = SettingsFile::save(BurdenController::calibrationFile, codes);
        if (saved.errorCode != ERR_NONE)
            core.setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unable to save new burden cal!\r\n\r\n")
                                                     + saved.toString());
        else
            core.setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Burden calibration finished successfully"));
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << "Invalid burden calibration state";
        returnToIdle(QStringLiteral("Internal error! Burden calibration canceled!"));
        return;
    }
}
