// The CCS1 AC sequence of the charger controller: the vehicle on the pilot,
// the charger judged by its duty cycle, then state C until the stop.
#include "workers/ChargerController.h"

#include <QDebug>

#include <cmath>

using CCS = ChargerControllerStatus;

namespace {
constexpr qint64 dcPilotMs = 7000;        // 5 % this long: a DC charger
constexpr qint64 stableVoltageMs = 2000;  // the supply held this long

const QString currentTooHigh()
{
    return QStringLiteral("Test current is higher than the charger maximum current. Use smaller test current.");
}
}

void ChargerController::processStateMachineCcs1Ac()
{
    const qint64 elapsed = elapsedTimer.elapsed();
    const double va = channelAverage(channelVa, false);
    switch (status.ccmState) {
    case CCS::TESTING_ERROR: break;
    case CCS::CCS1_AC_EVSE_START_GOTO_STATE_B:
        if (isFirstTick()) {
            setCpState(EVSE_CP_STATE_B1, [this](const ErrorCodeString& err) {
                if (err.errorCode == 0)
                    setNextState(CCS::CCS1_AC_EVSE_WAIT_FOR_PROX_CONNECTION);
                else
                    gotoErrorState(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to set unit's control pilot to STATE B. ") + err.toString()));
            });
        }
        break;
    case CCS::CCS1_AC_EVSE_WAIT_FOR_PROX_CONNECTION:
        if (scmGfciStatus.getProxState() == EVSE_PROX_CONNECTED)
            setNextState(CCS::CCS1_AC_EVSE_START_WAIT_STATE_B2);
        else if (scmGfciStatus.getProxState() == EVSE_PROX_BUTTON_PRESSED)
            gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                           QStringLiteral("Charger connector button is pressed. Please release it.")));
        break;
    case CCS::CCS1_AC_EVSE_START_WAIT_STATE_B2: processCcs1AcPilotCheck(); break;
    case CCS::CCS1_AC_EVSE_LOCK_CONNECTOR:
        if (isFirstTick())
            setActuatorLock(GFCI_ACTUATOR_CCS1, true,
                            [this](const ErrorCodeString&) { setNextState(CCS::CCS1_AC_EVSE_WAIT_CONNECTOR_LOCKED); });
        break;
    case CCS::CCS1_AC_EVSE_WAIT_CONNECTOR_LOCKED:
        if (scmGfciStatus.gfciStatus.ccs1Locked || elapsed > latchWaitMs)
            setNextState(CCS::CCS1_AC_EVSE_START_GOTO_STATE_C);
        break;
    case CCS::CCS1_AC_EVSE_START_GOTO_STATE_C:
        if (isFirstTick()) {
            setCpState(EVSE_CP_STATE_C, [this](const ErrorCodeString& err) {
                if (err.errorCode == 0)
                    setNextState(CCS::CCS1_AC_EVSE_START_WAIT_STATE_C);
                else
                    gotoErrorState(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to set unit's control pilot to STATE C. ") + err.toString()));
            });
        }
        break;
    case CCS::CCS1_AC_EVSE_START_WAIT_STATE_C:
        if (scmGfciStatus.getCpState() == EVSE_CP_STATE_C)
            setNextState(CCS::CCS1_AC_EVSE_WAIT_STABLE_VOLTAGE);
        break;
    case CCS::CCS1_AC_EVSE_WAIT_STABLE_VOLTAGE: processCcs1AcStableVoltage(); break;
    case CCS::CCS1_AC_EVSE_CHARGING: processCcs1AcCharging(); break;
    case CCS::CCS1_AC_EVSE_STOP_GOTO_STATE_B:
        if (isFirstTick())
            setCpState(EVSE_CP_STATE_B1, [this](const ErrorCodeString&) { setNextState(CCS::CCS1_AC_EVSE_NOT_IN_STATE_C); });
        break;
    case CCS::CCS1_AC_EVSE_NOT_IN_STATE_C:
        if (elapsed > releaseWaitMs || (scmGfciStatus.getCpState() != EVSE_CP_STATE_C && va < minVoltage))
            setNextState(CCS::CCS1_AC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND);
        break;
    case CCS::CCS1_AC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND:
        if (elapsed > stayInStateBMs)
            setNextState(CCS::CCS1_AC_EVSE_UNLOCK_CONNECTOR);
        break;
    case CCS::CCS1_AC_EVSE_UNLOCK_CONNECTOR:
        if (isFirstTick())
            setActuatorLock(GFCI_ACTUATOR_CCS1, false,
                            [this](const ErrorCodeString&) { setNextState(CCS::CCS1_AC_EVSE_WAIT_CONNECTOR_UNLOCKED); });
        break;
    case CCS::CCS1_AC_EVSE_WAIT_CONNECTOR_UNLOCKED:
        if (!scmGfciStatus.gfciStatus.ccs1Locked || elapsed > latchWaitMs)
            setNextState(CCS::CCS1_AC_EVSE_STOP_GOTO_STATE_A);
        break;
    case CCS::CCS1_AC_EVSE_STOP_GOTO_STATE_A:
        if (isFirstTick())
            setCpState(EVSE_CP_STATE_A, [this](const ErrorCodeString&) { setNextState(CCS::CCS1_AC_EVSE_STOP_WAIT_STATE_A); });
        break;
    case CCS::CCS1_AC_EVSE_STOP_WAIT_STATE_A: {
        const EVSE_CP_STATE cp = scmGfciStatus.getCpState();
        if (cp == EVSE_CP_STATE_A || cp == EVSE_CP_STATE_E || va < minVoltage || elapsed > releaseWaitMs)
            gotoIdleState();
        break;
    }
    default:
        qWarning() << "Should not go here! Invalid CCM state:" << quint32(status.ccmState);
        gotoIdleState();
        break;
    }
}

void ChargerController::processCcs1AcPilotCheck()
{
    if (scmGfciStatus.getProxState() != EVSE_PROX_CONNECTED) {
        gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                       QStringLiteral("Charger connector was disconnected. Please reconnect it.")),
                       CCS::CCS1_AC_EVSE_WAIT_FOR_PROX_CONNECTION);
        return;
    }
    if (scmGfciStatus.getCpState() != EVSE_CP_STATE_B2) {
        elapsedTimer.start();
        return;
    }
    const double duty = double(scmGfciStatus.gfciStatus.cpDutyCycle);
    if (std::abs(duty - 5) < 1) {
        if (elapsedTimer.elapsed() >= dcPilotMs)
            gotoErrorState(ErrorCodeString(ERR_WRONG_CHARGER, QStringLiteral("DC charger is detected. Wrong charger type.")));
        return;
    }
    if (duty < 9) {
        gotoErrorState(ErrorCodeString(ERR_WRONG_CHARGER, QStringLiteral("Invalid CP duty cycle at < 10%. Wrong charger type or charger is not working properly.")));
        return;
    }
    if (duty > 97) {
        gotoErrorState(ErrorCodeString(ERR_WRONG_CHARGER, QStringLiteral("Invalid CP duty cycle at > 96%. Wrong charger type or charger is not working properly.")));
        return;
    }
    const double maxCurrent = deriveEvseMaxCurrentFromCpLine(duty);
    const double testCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    if (maxCurrent < testCurrent) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, currentTooHigh()));
        return;
    }
    status.maxCurrentLimit = maxCurrent;
    status.maxAvailCurrent = maxCurrent;
    status.actualTestCurrent = testCurrent;
    status.setTestCurrent = testCurrent;
    status.protocolUsed = QStringLiteral("SAE J1172");
    setNextState(CCS::CCS1_AC_EVSE_LOCK_CONNECTOR);
}

void ChargerController::processCcs1AcStableVoltage()
{
    const double va = channelAverage(channelVa, false);
    if (va < minVoltage) {
        elapsedTimer.start();
        return;
    }
    if (elapsedTimer.elapsed() < stableVoltageMs)
        return;
    const double maxCurrent = deriveEvseMaxCurrentFromCpLine(double(scmGfciStatus.gfciStatus.cpDutyCycle));
    const double testCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    if (maxCurrent < testCurrent) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, currentTooHigh()));
        return;
    }
    status.maxVoltageLimit = va;
    status.maxAvailVoltage = va;
    status.actualTestVoltage = va;
    status.setTestVoltage = va;
    status.maxCurrentLimit = maxCurrent;
    status.maxAvailCurrent = maxCurrent;
    status.actualTestCurrent = testCurrent;
    status.setTestCurrent = testCurrent;
    setNextState(CCS::CCS1_AC_EVSE_CHARGING);
}

void ChargerController::processCcs1AcCharging()
{
    const ErrorCodeString err = checkChargingError(false, false, status.actualTestCurrent == 0);
    if (err.errorCode != 0) {
        gotoErrorState(err, CCS::CCS1_AC_EVSE_CHARGING);
        return;
    }
    const double maxCurrent = deriveEvseMaxCurrentFromCpLine(double(scmGfciStatus.gfciStatus.cpDutyCycle));
    status.maxAvailVoltage = channelAverage(channelVa, false);
    status.maxAvailCurrent = maxCurrent;
    status.actualTestCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    status.setTestCurrent = status.actualTestCurrent;
}
