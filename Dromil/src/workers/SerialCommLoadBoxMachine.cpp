// The load boxes' test steps in SerialComm's peripheral machine, from the
// self-test to the end of the test: the box follows the charging session
// through the last controller status the worker received.
#include "workers/SerialComm.h"

#include "workers/LoadBoxErrors.h"
#include "workers/ScmErrors.h"

#include <QDebug>

using ScmErrors::prefixed;

namespace {
using PerifState = SerialComPerifStatus::SCM_PERIF_STATE;

constexpr qint64 kTrimEveryMs = 1000;
constexpr qint64 kDcFlowingMs = 600;
constexpr double kDcFlowingAmps = 1.0;

// The box's polled mode, sub-state and error codes, whichever model.
struct BoxView
{
    quint8 mode;
    quint8 subState;
    qint32 lastErrCode;
    qint32 selfTestErrCode;
    bool isIdle() const { return mode == 0; }
};

BoxView viewOf(const SerialComPerifStatus& record, bool isDornel5)
{
    if (isDornel5) {
        const Dornel5Status& s = record.dornel5Status;
        return {s.dornel5Mode, s.subState, s.lastErrCode, s.selfTestErrCode};
    }
    const Dornel7Status& s = record.dornel7Status;
    return {s.dornel7Mode, s.subState, s.lastErrCode, s.selfTestErrCode};
}
}

void SerialComm::processDornel7StateMachine()
{
    processLoadBoxStateMachine(dornel7, scmPerifStatus.dornel7DevData, dornel7ErrCntr);
}

void SerialComm::processDornel5StateMachine()
{
    processLoadBoxStateMachine(dornel5, scmPerifStatus.dornel5DevData, dornel5ErrCntr);
}

void SerialComm::processLoadBoxStateMachine(PeripheralBusClient& client, McDeviceData& devData, qint32& errCntr)
{
    if (!pollPerifIfDue(client, devData, errCntr))
        return;
    if (processSharedPerifState(client))
        return;
    processLoadBoxTestState();
}

void SerialComm::processLoadBoxTestState()
{
    const bool isDornel5 = scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_DORNEL5_CONNECTED;
    const PerifState state = scmPerifStatus.perifState;
    const qint64 elapsed = perifElapsedTimer.elapsed();
    const bool stopping = ccmStatus.isStoppingTest();
    bool valid = true;
    switch (state) {
    case SerialComPerifStatus::PERIF_START_SELF_TEST:
        if (!prefs.skipLoadboxSelfTest) {
            const ErrorCodeString result = isDornel5 ? dornel5.gotoModeSelfTest() : dornel7.gotoModeSelfTest();
            if (result.errorCode != 0) {
                gotoPerifErrorState(
                    prefixed(result,
                             QStringLiteral("Error encountered when giving the command to load box to start self test: ")),
                    state);
                break;
            }
        }
        setNextPerifState(SerialComPerifStatus::PERIF_WAIT_SELF_TEST_TO_FINISH);
        break;
    case SerialComPerifStatus::PERIF_WAIT_SELF_TEST_TO_FINISH:
        processLoadBoxWaitSelfTest(isDornel5);
        break;
    case SerialComPerifStatus::PERIF_TURN_OFF_POWER_2:
        if (!isDornel5) {
            valid = false;
            break;
        }
        switchPerifPower(false, SerialComPerifStatus::PERIF_TURN_ON_POWER_2);
        break;
    case SerialComPerifStatus::PERIF_TURN_ON_POWER_2:
        if (!isDornel5) {
            valid = false;
            break;
        }
        if (elapsed >= perifPowerOffMs)
            switchPerifPower(true, SerialComPerifStatus::PERIF_PING_DEVICE_2);
        break;
    case SerialComPerifStatus::PERIF_PING_DEVICE_2:
        if (!isDornel5) {
            valid = false;
            break;
        }
        if (elapsed < perifPingFromMs)
            break;
        if (elapsed <= perifPingUntilMs) {
            if (dornel5.MC_ComCheck().errorCode == 0)
                setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY);
            break;
        }
        gotoPerifErrorState(ErrorCodeString(ERR_INTERNAL,
                                            QStringLiteral("Load box failed to respond after resetting the unit.")),
                            SerialComPerifStatus::PERIF_TURN_OFF_POWER_2);
        break;
    case SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY:
        if (stopping)
            gotoPerifMonitoringState();
        else if (ccmStatus.isPreChargeReady())
            setNextPerifState(SerialComPerifStatus::PERIF_ENABLE_TEST_MODE);
        break;
    case SerialComPerifStatus::PERIF_ENABLE_TEST_MODE: {
        if (stopping) {
            gotoPerifMonitoringState();
            break;
        }
        const ErrorCodeString result = sendLoadBoxOperatingPoint(isDornel5);
        if (result.errorCode != 0)
            gotoPerifErrorState(result, state);
        else
            setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE);
        break;
    }
    case SerialComPerifStatus::PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE:
        processLoadBoxWaitSubState(isDornel5);
        break;
    case SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN:
        processLoadBoxTrim(isDornel5);
        break;
    case SerialComPerifStatus::PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY:
        if (isDornel5) {
            valid = false;
            break;
        }
        processDornel7SupplyWait();
        break;
    case SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE:
        if (!isDornel5) {
            valid = false;
            break;
        }
        if (viewOf(scmPerifStatus, true).isIdle())
            gotoLoadBoxDroppedError(true);
        else if (stopping)
            sendDornel5PostCharge();
        break;
    case SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH:
        if (viewOf(scmPerifStatus, isDornel5).isIdle() || ccmStatus.hasStoppedCharging()
            || ccmStatus.isDoneStoppingTest())
            gotoPerifMonitoringState();
        break;
    default:
        valid = false;
        break;
    }
    if (!valid) {
        qWarning() << Q_FUNC_INFO << "Should not go here! Invalid perif monitor state:" << quint32(state);
        gotoPerifMonitoringState();
    }
}

void SerialComm::processLoadBoxWaitSelfTest(bool isDornel5)
{
    const PerifState next = isDornel5 ? SerialComPerifStatus::PERIF_TURN_OFF_POWER_2
                                      : SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY;
    if (prefs.skipLoadboxSelfTest) {
        setNextPerifState(next);
        return;
    }
    const BoxView box = viewOf(scmPerifStatus, isDornel5);
    if (!box.isIdle())
        return;
    // Cleared, the error repeats the self-test.
    if (box.lastErrCode != 0)
        gotoPerifErrorState(isDornel5 ? getLastErrFromDornel5() : getLastErrFromDornel7(),
                            SerialComPerifStatus::PERIF_START_SELF_TEST);
    else if (box.selfTestErrCode != 0)
        gotoPerifErrorState(LoadBoxErrors::getErrorCodeString(box.selfTestErrCode),
                            SerialComPerifStatus::PERIF_START_SELF_TEST);
    else
        setNextPerifState(next);
}

ErrorCodeString SerialComm::sendLoadBoxOperatingPoint(bool isDornel5)
{
    const ChargeParameter& param = ccmStatus.chargeParam;
    const bool dc = PortType::isDcTest(scmPerifStatus.portType);
    const float current = float(ccmStatus.actualTestCurrent);
    const float preCharge = float(param.preChargeVoltage);
    if (!isDornel5) {
        if (!dc)
            return dornel7.gotoModeAcTest(
                Dornel7ChargeParameter(DORNEL7_MODE_AC_SINGLE_PHASE, float(ccmStatus.actualTestVoltage), current));
        if (param.is800Vdc)
            return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Dornel7X doesn't support 800V DC Test"));
        return dornel7.gotoModeDc400V(Dornel7ChargeParameter(DORNEL7_MODE_DC_400V, float(param.loadBoxVoltage), current));
    }
    if (!dc)
        return dornel5.gotoModeAcTest(Dornel5ChargeParameter(DORNEL5_MODE_AC_SINGLE_PHASE, DORNEL5_HEATER_BOARD_ALL,
                                                             preCharge, float(ccmStatus.actualTestVoltage), current));
    if (param.is800Vdc)
        return dornel5.gotoModeDc800V(Dornel5ChargeParameter(DORNEL5_MODE_DC_800V, DORNEL5_HEATER_BOARD_ALL, preCharge,
                                                             float(param.loadBoxVoltage), current));
    return dornel5.gotoModeDc400V(Dornel5ChargeParameter(DORNEL5_MODE_DC_400V, prefs.dornel5HeaterBoardToUse,
                                                         preCharge, float(param.loadBoxVoltage), current));
}

void SerialComm::processLoadBoxWaitSubState(bool isDornel5)
{
    const BoxView box = viewOf(scmPerifStatus, isDornel5);
    const bool dc = PortType::isDcTest(scmPerifStatus.portType);
    if (box.isIdle()) {
        gotoLoadBoxDroppedError(isDornel5);
        return;
    }
    if (ccmStatus.isStoppingTest()) {
        if (isDornel5 && dc)
            sendDornel5PostCharge();
        else
            setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
        return;
    }
    const PerifState acNext = ccmStatus.actualTestCurrent != 0 ? SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN
                                                                : SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH;
    if (!isDornel5) {
        if (dc && box.mode == DORNEL7_MODE_DC_400V && box.subState >= DORNEL7_STATE_DC_400V_ENABLE_AC_DC_PWR_SUPPLY)
            setNextPerifState(SerialComPerifStatus::PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY);
        else if (!dc && box.mode == DORNEL7_MODE_AC_SINGLE_PHASE && box.subState == DORNEL7_STATE_AC_SP_UPDATE_BURDENS)
            setNextPerifState(acNext);
        return;
    }
    if (dc) {
        // An 800 V session waits for the box's 800 V mode.
        const quint8 dcMode = ccmStatus.chargeParam.is800Vdc ? DORNEL5_MODE_DC_800V : DORNEL5_MODE_DC_400V;
        if (box.mode == dcMode && box.subState >= DORNEL5_STATE_DC_RAMPING_UP)
            setNextPerifState(SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE);
    } else if (box.mode == DORNEL5_MODE_AC_SINGLE_PHASE
               && (box.subState == DORNEL5_STATE_AC_SP_UPDATE_BURDENS
                   || box.subState == DORNEL5_STATE_AC_SP_LOW_POWER_TEST)) {
        setNextPerifState(acNext);
    }
}

void SerialComm::processLoadBoxTrim(bool isDornel5)
{
    if (viewOf(scmPerifStatus, isDornel5).isIdle()) {
        gotoLoadBoxDroppedError(isDornel5);
        return;
    }
    if (ccmStatus.isStoppingTest() || ccmStatus.isDoneStoppingTest()) {
        setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
        return;
    }
    if (perifElapsedTimer.elapsed() < kTrimEveryMs)
        return;
    // The box is sent what it is short of; a missing channel reads 0.
    const float volts = float(tdData.chanInst.value(0).acRms);
    const float shortfall = float(ccmStatus.actualTestCurrent - tdData.chanInst.value(3).acRms);
    const ErrorCodeString result =
        isDornel5 ? dornel5.adjustAcBurden(Dornel5ChargeParameter(DORNEL5_MODE_AC_SINGLE_PHASE, DORNEL5_HEATER_BOARD_ALL,
                                                                  float(ccmStatus.chargeParam.preChargeVoltage), volts,
                                                                  shortfall))
                  : dornel7.adjustBurden(Dornel7ChargeParameter(DORNEL7_MODE_AC_SINGLE_PHASE, volts, shortfall));
    // A refused trim is tried again on the next tick.
    if (result.errorCode == 0)
        perifElapsedTimer.start();
    else
        qWarning() << Q_FUNC_INFO << "Error occurs while sending adjust burden command:" << result.toString();
}

void SerialComm::processDornel7SupplyWait()
{
    if (viewOf(scmPerifStatus, false).isIdle()) {
        gotoLoadBoxDroppedError(false);
        return;
    }
    if (ccmStatus.isStoppingTest() || ccmStatus.isDoneStoppingTest()) {
        setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
        return;
    }
    const double dcAmps = tdData.chanAvg.size() >= 8 ? tdData.chanAvg.at(7).dc : 0.0;
    if (dcAmps < kDcFlowingAmps) {
        perifElapsedTimer.start();
        return;
    }
    if (perifElapsedTimer.elapsed() < kDcFlowingMs)
        return;
    const ErrorCodeString result = dornel7.enableAcDcPwrSupply();
    if (result.errorCode != 0)
        gotoPerifErrorState(result, scmPerifStatus.perifState);
    else
        setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
}

void SerialComm::sendDornel5PostCharge()
{
    const ErrorCodeString result = dornel5.startDcPostChargeMode();
    if (result.errorCode == 0)
        setNextPerifState(SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    else
        qWarning() << Q_FUNC_INFO << "Error occurs while sending DC Post Charge mode command:" << result.toString();
}

void SerialComm::gotoLoadBoxDroppedError(bool isDornel5)
{
    gotoPerifErrorState(isDornel5 ? getLastErrFromDornel5() : getLastErrFromDornel7(),
                        SerialComPerifStatus::PERIF_MONITORING);
}

ErrorCodeString SerialComm::getLastErrFromDornel7()
{
    return lastErrFromBox(dornel7, scmPerifStatus.dornel7Status.lastErrCode);
}

ErrorCodeString SerialComm::getLastErrFromDornel5()
{
    return lastErrFromBox(dornel5, scmPerifStatus.dornel5Status.lastErrCode);
}

ErrorCodeString SerialComm::lastErrFromBox(McController& client, qint32 lastErrCode)
{
    if (lastErrCode == 0)
        return ErrorCodeString(ERR_CUSTOM_MSG,
                               QStringLiteral("Load box suddenly goes to idle mode without logging an error."));
    ErrorCodeString coreErr;
    // A core that kept no error would turn the drop into an error state
    // that reports success: the box's own code explains it instead.
    if (client.MC_GetCoreError(coreErr).errorCode != 0 || coreErr.errorCode == 0)
        return LoadBoxErrors::getErrorCodeString(lastErrCode);
    coreErr.errorString.replace(QStringLiteral("From %1").arg(client.getMyAddress()), QStringLiteral("From load box"));
    return coreErr;
}
