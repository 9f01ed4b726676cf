// The CCS1 DC sequence of the charger controller (also TESLA_DC): the pilot
// at 5 %, the power-line session up to charge parameter discovery, cable
// check, pre-charge, the charge, and the wind-down in the standard order.
#include "workers/ChargerController.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using CCS = ChargerControllerStatus;

namespace {
constexpr qint64 keepAliveMs = 2000;     // pre-charge re-requested this often
constexpr qint32 maxPreChargeRequests = 8;
constexpr double minCurrent = 0.05;
constexpr double preChargeReachedFraction = 0.9;
constexpr double min800VdcLimit = 850;
constexpr double dornel5MaxCurrent = 375;
constexpr double dornel5MinCurrent = 5;
constexpr double rampStartCurrent = 5;

ErrorCodeString pilotFailure(const char* state, const ErrorCodeString& err)
{
    return ErrorCodeString(ERR_INTERNAL,
                           QStringLiteral("Failed to set unit's control pilot to %1. ").arg(QLatin1String(state)) + err.toString());
}
}

void ChargerController::processStateMachineCcs1Dc()
{
    const qint64 elapsed = elapsedTimer.elapsed();
    const double vd = channelAverage(channelVd, true);
    const ChargeParameter& param = status.chargeParam;
    // A start-up request: success moves on, a failure is the error as the
    // power-line worker gave it.
    const auto onSuccess = [this](CCM_STATE next) {
        return plcAnswer([this, next](const ErrorCodeString& err) {
            if (err.errorCode == 0)
                setNextState(next);
            else
                gotoErrorState(err);
        });
    };
    // A wind-down request: any answer moves on.
    const auto onAnyAnswer = [this](CCM_STATE next) {
        return plcAnswer([this, next](const ErrorCodeString&) { setNextState(next); });
    };
    const bool first = isFirstTick();

    switch (status.ccmState) {
    case CCS::TESTING_ERROR: break;
    case CCS::CCS1_DC_EVSE_START_GOTO_STATE_B:
        if (first) {
            setCpState(EVSE_CP_STATE_B1, [this](const ErrorCodeString& err) {
                if (err.errorCode == 0)
                    setNextState(CCS::CCS1_DC_EVSE_WAIT_FOR_PROX_CONNECTION);
                else
                    gotoErrorState(pilotFailure("STATE B", err));
            });
        }
        break;
    case CCS::CCS1_DC_EVSE_WAIT_FOR_PROX_CONNECTION:
        if (scmGfciStatus.getProxState() == EVSE_PROX_CONNECTED)
            setNextState(CCS::CCS1_DC_EVSE_START_WAIT_STATE_B2);
        else if (scmGfciStatus.getProxState() == EVSE_PROX_BUTTON_PRESSED)
            gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                           QStringLiteral("Charger connector button is pressed. Please release it.")));
        break;
    case CCS::CCS1_DC_EVSE_START_WAIT_STATE_B2:
        if (scmGfciStatus.getProxState() != EVSE_PROX_CONNECTED)
            gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                           QStringLiteral("Charger connector was disconnected. Please reconnect it.")),
                           CCS::CCS1_DC_EVSE_WAIT_FOR_PROX_CONNECTION);
        else if (scmGfciStatus.getCpState() != EVSE_CP_STATE_B2)
            break;
        else if (std::abs(double(scmGfciStatus.gfciStatus.cpDutyCycle) - 5) < 1)
            setNextState(CCS::CCS1_DC_EVSE_PLC_INIT);
        else
            gotoErrorState(ErrorCodeString(ERR_WRONG_CHARGER, QStringLiteral("AC charger is detected. Wrong charger type.")));
        break;
    case CCS::CCS1_DC_EVSE_PLC_INIT:
        if (first)
            emit plcInitReq(param.evMaxVoltage, param.evMaxCurrent, param.evMaxPower, param.withDin70121,
                            param.withIso15118_2, param.withIso15118_20, onSuccess(CCS::CCS1_DC_EVSE_PLC_START_SLAC));
        break;
    case CCS::CCS1_DC_EVSE_PLC_START_SLAC:
        if (first)
            emit plcStartSlacReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_SECC_DISCOVERY));
        break;
    case CCS::CCS1_DC_EVSE_PLC_SECC_DISCOVERY:
        if (first)
            emit plcSeccDiscoveryReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_SUPPORTED_APP_PROTOCOL));
        break;
    case CCS::CCS1_DC_EVSE_PLC_SUPPORTED_APP_PROTOCOL:
        if (first)
            emit plcProcessSupportedAppProtocolReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_SESSION_SETUP));
        break;
    case CCS::CCS1_DC_EVSE_PLC_SESSION_SETUP:
        if (first)
            emit plcProcessSessionSetupReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_SERVICE_DISCOVERY));
        break;
    case CCS::CCS1_DC_EVSE_PLC_SERVICE_DISCOVERY:
        if (first)
            emit plcProcessServiceDiscoveryReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_SERVICE_PAYMENT_SELECTION));
        break;
    case CCS::CCS1_DC_EVSE_PLC_SERVICE_PAYMENT_SELECTION:
        if (first)
            emit plcProcessServicePaymentSelectionReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_CONTRACT_AUTHENTICATION));
        break;
    case CCS::CCS1_DC_EVSE_PLC_CONTRACT_AUTHENTICATION:
        if (first)
            emit plcProcessContractAuthenticationReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_CHARGE_PARAMETER_DISCOVERY));
        break;
    case CCS::CCS1_DC_EVSE_PLC_CHARGE_PARAMETER_DISCOVERY:
        if (first) {
            emit plcProcessChargeParameterDiscoveryReq(
                plcSpecsAnswer([this](const ErrorCodeString& err, const ChargerStatus& charger) {
                    if (err.errorCode != 0)
                        gotoErrorState(err);
                    else
                        judgeChargeParameters(charger);
                }));
        }
        break;
    case CCS::CCS1_DC_EVSE_LOCK_CONNECTOR:
        if (first)
            setActuatorLock(GFCI_ACTUATOR_CCS1, true,
                            [this](const ErrorCodeString&) { setNextState(CCS::CCS1_DC_EVSE_WAIT_CONNECTOR_LOCKED); });
        break;
    case CCS::CCS1_DC_EVSE_WAIT_CONNECTOR_LOCKED:
        if (scmGfciStatus.gfciStatus.ccs1Locked || elapsed > latchWaitMs)
            setNextState(CCS::CCS1_DC_EVSE_GOTO_STATE_C);
        break;
    case CCS::CCS1_DC_EVSE_GOTO_STATE_C:
        if (first) {
            setCpState(EVSE_CP_STATE_C, [this](const ErrorCodeString& err) {
                if (err.errorCode == 0)
                    setNextState(CCS::CCS1_DC_EVSE_WAIT_STATE_C);
                else
                    gotoErrorState(pilotFailure("STATE C", err));
            });
        }
        break;
    case CCS::CCS1_DC_EVSE_WAIT_STATE_C:
        if (scmGfciStatus.getCpState() == EVSE_CP_STATE_C)
            setNextState(CCS::CCS1_DC_EVSE_PLC_CABLE_CHECK);
        break;
    case CCS::CCS1_DC_EVSE_PLC_CABLE_CHECK:
        if (first)
            emit plcCableCheckReq(onSuccess(CCS::CCS1_DC_EVSE_PLC_PRECHARGE));
        break;
    case CCS::CCS1_DC_EVSE_PLC_PRECHARGE:
        if (first)
            emit plcPreChargeReq(param.preChargeVoltage, 0, onSuccess(CCS::CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE));
        break;
    case CCS::CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE: processCcs1DcPreChargeVoltage(); break;
    case CCS::CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX:
        if (scmPerifStatus.isLoadEnabled()) {
            setNextState(CCS::CCS1_DC_EVSE_PLC_START_CHARGE);
        } else if (elapsed >= keepAliveMs) {
            // The keep-alive is nobody's request: no answer, no busy mark.
            emit plcMaintainPreChargeReq(param.preChargeVoltage, 0, eLambda());
            elapsedTimer.start();
        }
        break;
    case CCS::CCS1_DC_EVSE_PLC_START_CHARGE:
        if (first) {
            emit plcStartChargeReq(status.setTestVoltage, status.setTestCurrent,
                                   plcSpecsAnswer([this](const ErrorCodeString& err, const ChargerStatus& charger) {
                                       if (err.errorCode != 0) {
                                           gotoErrorState(err);
                                           return;
                                       }
                                       status.maxAvailVoltage = charger.liveMaxLimitVoltage;
                                       status.maxAvailCurrent = charger.liveMaxLimitCurrent;
                                       setNextState(CCS::CCS1_DC_EVSE_CHARGING);
                                   }));
        }
        break;
    case CCS::CCS1_DC_EVSE_CHARGING: processCcs1DcCharging(); break;
    case CCS::CCS1_DC_EVSE_PLC_STOP_CHARGE:
        if (first)
            emit plcStopChargeReq(onAnyAnswer(CCS::CCS1_DC_EVSE_WAIT_FOR_CURRENT_DROP));
        break;
    case CCS::CCS1_DC_EVSE_WAIT_FOR_CURRENT_DROP:
        if (channelAverage(channelId, true) < minCurrent || elapsed >= corePrefs.pwrDelToB2Interval)
            setNextState(CCS::CCS1_DC_EVSE_STOP_GOTO_STATE_B);
        break;
    case CCS::CCS1_DC_EVSE_STOP_GOTO_STATE_B:
        if (first)
            setCpState(EVSE_CP_STATE_B1, [this](const ErrorCodeString&) { setNextState(CCS::CCS1_DC_EVSE_PLC_WELD_DETECT); });
        break;
    case CCS::CCS1_DC_EVSE_PLC_WELD_DETECT:
        if (first)
            emit plcWeldingDetectionReq(onAnyAnswer(CCS::CCS1_DC_EVSE_NOT_IN_STATE_C));
        break;
    case CCS::CCS1_DC_EVSE_NOT_IN_STATE_C:
        if (elapsed > releaseWaitMs || (scmGfciStatus.getCpState() != EVSE_CP_STATE_C && vd < minVoltage))
            setNextState(CCS::CCS1_DC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND);
        break;
    case CCS::CCS1_DC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND:
        if (elapsed > stayInStateBMs)
            setNextState(CCS::CCS1_DC_EVSE_UNLOCK_CONNECTOR);
        break;
    case CCS::CCS1_DC_EVSE_UNLOCK_CONNECTOR:
        if (first)
            setActuatorLock(GFCI_ACTUATOR_CCS1, false,
                            [this](const ErrorCodeString&) { setNextState(CCS::CCS1_DC_EVSE_WAIT_CONNECTOR_UNLOCKED); });
        break;
    case CCS::CCS1_DC_EVSE_WAIT_CONNECTOR_UNLOCKED:
        if (!scmGfciStatus.gfciStatus.ccs1Locked || elapsed > latchWaitMs)
            setNextState(CCS::CCS1_DC_EVSE_PLC_STOP_SESSION);
        break;
    case CCS::CCS1_DC_EVSE_PLC_STOP_SESSION:
        if (first)
            emit plcStopSessionReq(onAnyAnswer(CCS::CCS1_DC_EVSE_PLC_CLOSE_SOCKETS));
        break;
    case CCS::CCS1_DC_EVSE_PLC_CLOSE_SOCKETS:
        if (first)
            emit plcCloseSocketsReq(onAnyAnswer(CCS::CCS1_DC_EVSE_STOP_GOTO_STATE_A));
        break;
    case CCS::CCS1_DC_EVSE_STOP_GOTO_STATE_A:
        if (first)
            setCpState(EVSE_CP_STATE_A, [this](const ErrorCodeString&) { setNextState(CCS::CCS1_DC_EVSE_STOP_WAIT_STATE_A); });
        break;
    case CCS::CCS1_DC_EVSE_STOP_WAIT_STATE_A: {
        const EVSE_CP_STATE cp = scmGfciStatus.getCpState();
        if (cp == EVSE_CP_STATE_A || cp == EVSE_CP_STATE_E || vd < minVoltage || elapsed > releaseWaitMs)
            gotoIdleState();
        break;
    }
    default:
        qWarning() << "Should not go here! Invalid CCM state:" << quint32(status.ccmState);
        gotoIdleState();
        break;
    }
}

void ChargerController::judgeChargeParameters(const ChargerStatus& charger)
{
    const ChargeParameter& param = status.chargeParam;
    const double testCurrent = deriveActualTestCurrent(param.testName, param.targetCurrent, charger.liveMaxLimitCurrent);
    if (param.is800Vdc && charger.liveMaxLimitVoltage < min800VdcLimit) {
        gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CAPABLE_OF_800V_CHARGING,
                                       QStringLiteral("Charger is not capable of running 800V DC tests!")));
        return;
    }
    if (charger.liveMaxLimitCurrent < testCurrent) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test current is higher than the EVSE maximum current!")));
        return;
    }
    if (scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_DORNEL5_CONNECTED) {
        if (testCurrent > dornel5MaxCurrent) {
            gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test current above 375A is not allowed for Dornel5 load box!")));
            return;
        }
        if (testCurrent < dornel5MinCurrent) {
            gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test current below 5A is not allowed for Dornel5 load box when doing DC tests!")));
            return;
        }
    }
    status.maxVoltageLimit = charger.origMaxLimitVoltage;
    status.maxCurrentLimit = charger.origMaxLimitCurrent;
    status.maxAvailVoltage = charger.liveMaxLimitVoltage;
    status.maxAvailCurrent = charger.liveMaxLimitCurrent;
    status.actualTestVoltage = std::min(charger.liveMaxLimitVoltage, param.chargerVoltage);
    status.setTestVoltage = status.actualTestVoltage;
    status.actualTestCurrent = testCurrent;
    status.setTestCurrent = param.withRamping && testCurrent > rampStartCurrent ? rampStartCurrent : testCurrent;
    status.protocolUsed = charger.appProtocol;
    setNextState(CCS::CCS1_DC_EVSE_LOCK_CONNECTOR);
}

void ChargerController::processCcs1DcPreChargeVoltage()
{
    const double target = status.chargeParam.preChargeVoltage;
    if (channelAverage(channelVd, true) >= preChargeReachedFraction * target) {
        preChargeRetryCount = 0;
        setNextState(CCS::CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX);
        return;
    }
    if (busyPlcWorker || elapsedTimer.elapsed() <= keepAliveMs)
        return;
    // A late answer (the state left) is dropped by the answer itself.
    emit plcMaintainPreChargeReq(target, 0, plcAnswer([this](const ErrorCodeString& err) {
                                     if (err.errorCode != 0)
                                         gotoErrorState(err, CCS::CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE);
                                 }));
    ++preChargeRetryCount;
    if (preChargeRetryCount < maxPreChargeRequests) {
        elapsedTimer.start();
        return;
    }
    preChargeRetryCount = 0;
    gotoErrorState(ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Failed to reach target pre-charge voltage")));
}

void ChargerController::processCcs1DcCharging()
{
    const ErrorCodeString err = checkChargingError(false, false, status.actualTestCurrent == 0);
    if (err.errorCode != 0) {
        gotoErrorState(err, CCS::CCS1_DC_EVSE_CHARGING);
        return;
    }
    if (busyPlcWorker)
        return;
    const qint32 soc = qBound(0, battPercent, 100);
    emit plcMaintainChargeReq(status.setTestVoltage, status.setTestCurrent, int8_t(soc),
                              plcSpecsAnswer([this](const ErrorCodeString& answer, const ChargerStatus& charger) {
                                  if (answer.errorCode != 0) {
                                      gotoErrorState(answer, CCS::CCS1_DC_EVSE_CHARGING);
                                      return;
                                  }
                                  status.maxAvailVoltage = charger.liveMaxLimitVoltage;
                                  status.maxAvailCurrent = charger.liveMaxLimitCurrent;
                              }));
}
