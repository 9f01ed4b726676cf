// The Tesla AC sequence of the charger controller: the vehicle on the pilot
// until the charger shows its 5 % duty cycle, then the single-wire CAN link
// for the charger's limit, its readiness, the energy request and the bill.
#include "workers/ChargerController.h"

#include "drivers/deviceDrivers/TeslaCan.h"

#include <QDebug>

#include <cmath>

using CCS = ChargerControllerStatus;

namespace {
constexpr qint64 teslaPilotWaitMs = 4999;  // more than this without 5 %
constexpr qint64 teslaCanStartWaitMs = 5000;    // more than this without a frame
constexpr qint64 teslaReadyWaitMs = 5000;       // more than this without READY
constexpr qint64 teslaStopWaitMs = 5000;        // more than this for the stop
constexpr qint64 teslaLastBillingWaitMs = 2000; // the charger's last billing frame
constexpr qint64 teslaStableVoltageMs = 2000;
// The transceiver's mode pins on the "0B" main boards, and on the others.
constexpr qint32 teslaModePins0B[] = {118, 176};
constexpr qint32 teslaModePinsOther[] = {203, 40};

const QString teslaCurrentTooHigh()
{
    return QStringLiteral("Test current is higher than the charger maximum current. Use smaller test current.");
}
}

void ChargerController::processStateMachineTeslaAc()
{
    const qint64 elapsed = elapsedTimer.elapsed();
    const double va = channelAverage(channelVa, false);
    switch (status.ccmState) {
    case CCS::TESTING_ERROR: break;
    case CCS::TESLA_AC_EVSE_START_GOTO_STATE_B:
        if (isFirstTick()) {
            setCpState(EVSE_CP_STATE_B1, [this](const ErrorCodeString& err) {
                if (err.errorCode == 0)
                    setNextState(CCS::TESLA_AC_EVSE_WAIT_FOR_PROX_CONNECTION);
                else
                    gotoErrorState(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to set unit's control pilot to STATE B. ") + err.toString()));
            });
        }
        break;
    case CCS::TESLA_AC_EVSE_WAIT_FOR_PROX_CONNECTION:
        if (scmGfciStatus.getProxState() == EVSE_PROX_CONNECTED)
            setNextState(CCS::TELSA_AC_EVSE_START_WAIT_STATE_B2);
        else if (scmGfciStatus.getProxState() == EVSE_PROX_BUTTON_PRESSED)
            gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                           QStringLiteral("Charger connector button is pressed. Please release it.")));
        break;
    case CCS::TELSA_AC_EVSE_START_WAIT_STATE_B2: processTeslaAcPilotCheck(); break;
    case CCS::TESLA_AC_EVSE_CAN_START: startTeslaCan(); break;
    case CCS::TESLA_AC_EVSE_WAIT_CAN_START:
        if (teslaCan && teslaCan->isOnline())
            judgeTeslaCurrent();
        else if (elapsed > teslaCanStartWaitMs)
            gotoErrorState(ErrorCodeString(ERR_WRONG_CHARGER, QStringLiteral("CAN not detected! Make sure you are using a TESLA charger.")));
        break;
    case CCS::TESLA_AC_EVSE_LOCK_CONNECTOR:
        if (isFirstTick())
            setActuatorLock(GFCI_ACTUATOR_TESLA, true,
                            [this](const ErrorCodeString&) { setNextState(CCS::TESLA_AC_EVSE_WAIT_CONNECTOR_LOCKED); });
        break;
    case CCS::TESLA_AC_EVSE_WAIT_CONNECTOR_LOCKED:
        if (scmGfciStatus.gfciStatus.teslaLocked || elapsed > latchWaitMs)
            setNextState(CCS::TESLA_AC_EVSE_CAN_START_CHARGE);
        break;
    case CCS::TESLA_AC_EVSE_CAN_START_CHARGE:
        if (!teslaCan || !teslaCan->isOnline()) {
            gotoErrorState(ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("CAN communications failure")));
        } else if (teslaCan->getChargerStatus().pilotState == PILOT_STATE_READY) {
            teslaCan->setEvseRequest(true);
            setNextState(CCS::TESLA_AC_EVSE_WAIT_STABLE_VOLTAGE);
        } else if (elapsed > teslaReadyWaitMs) {
            gotoErrorState(ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Charger is not in ready state!")));
        }
        break;
    case CCS::TESLA_AC_EVSE_WAIT_STABLE_VOLTAGE: processTeslaAcStableVoltage(); break;
    case CCS::TESLA_AC_EVSE_CHARGING: processTeslaAcCharging(); break;
    case CCS::TESLA_AC_EVSE_CAN_STOP_CHARGE:
        if (teslaCan)
            teslaCan->setEvseRequest(false);
        setNextState(CCS::TESLA_AC_EVSE_WAIT_FOR_STOP);
        break;
    case CCS::TESLA_AC_EVSE_WAIT_FOR_STOP:
        if (teslaCan && teslaCan->hasUnsentRequest()) {
            if (elapsed > teslaStopWaitMs)
                setNextState(CCS::TESLA_AC_EVSE_WAIT_FOR_LAST_BILLING_INFO);
        } else if (va < minVoltage || elapsed > teslaStopWaitMs) {
            setNextState(CCS::TESLA_AC_EVSE_WAIT_FOR_LAST_BILLING_INFO);
        }
        break;
    case CCS::TESLA_AC_EVSE_WAIT_FOR_LAST_BILLING_INFO:
        if (elapsed >= teslaLastBillingWaitMs) {
            takeTeslaBilling();
            setNextState(CCS::TESLA_AC_EVSE_UNLOCK_CONNECTOR);
        }
        break;
    case CCS::TESLA_AC_EVSE_UNLOCK_CONNECTOR:
        if (isFirstTick())
            setActuatorLock(GFCI_ACTUATOR_TESLA, false,
                            [this](const ErrorCodeString&) { setNextState(CCS::TESLA_AC_EVSE_WAIT_CONNECTOR_UNLOCKED); });
        break;
    case CCS::TESLA_AC_EVSE_WAIT_CONNECTOR_UNLOCKED:
        if (!scmGfciStatus.gfciStatus.teslaLocked || elapsed > latchWaitMs)
            setNextState(CCS::TESLA_AC_EVSE_DISABLE_CAN);
        break;
    case CCS::TESLA_AC_EVSE_DISABLE_CAN:
        if (teslaCan) {
            teslaCan->setEnable(false);
            canRlyEnaPin.setValue(GPIO_LOW);
            delete teslaCan;
            teslaCan = nullptr;
        }
        setNextState(CCS::TESLA_AC_EVSE_STOP_GOTO_STATE_A);
        break;
    case CCS::TESLA_AC_EVSE_STOP_GOTO_STATE_A:
        if (isFirstTick())
            setCpState(EVSE_CP_STATE_A, [this](const ErrorCodeString&) { setNextState(CCS::TESLA_AC_EVSE_STOP_WAIT_STATE_A); });
        break;
    case CCS::TESLA_AC_EVSE_STOP_WAIT_STATE_A: {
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

void ChargerController::processTeslaAcPilotCheck()
{
    if (scmGfciStatus.getProxState() != EVSE_PROX_CONNECTED) {
        gotoErrorState(ErrorCodeString(ERR_CHARGER_NOT_CONNECTED,
                                       QStringLiteral("Charger connector was disconnected. Please reconnect it.")),
                       CCS::TESLA_AC_EVSE_WAIT_FOR_PROX_CONNECTION);
        return;
    }
    if (scmGfciStatus.getCpState() != EVSE_CP_STATE_B2) {
        elapsedTimer.start();
        return;
    }
    if (std::abs(double(scmGfciStatus.gfciStatus.cpDutyCycle) - 5) <= 1) {
        setNextState(CCS::TESLA_AC_EVSE_CAN_START);
        return;
    }
    if (elapsedTimer.elapsed() > teslaPilotWaitMs)
        gotoErrorState(ErrorCodeString(ERR_WRONG_CHARGER, QStringLiteral("5% duty cycle not detected! Make sure you are using a Tesla AC charger.")));
}

void ChargerController::startTeslaCan()
{
    delete teslaCan;
    const bool board0B = coreConfig.mainBoardPN.revMatch("0B", 2);
    const qint32* pins = board0B ? teslaModePins0B : teslaModePinsOther;
    teslaCan = new TeslaCan(pins[0], pins[1], this);
    // Pin 176 is the CHAdeMO transceiver's enable on most boards but one of
    // the Tesla transceiver's mode pins on "0B" boards: only pull it low
    // where the link does not own it.
    if (!board0B)
        chademoCanEnaPin.setValue(GPIO_LOW);
    const ErrorCodeString err = teslaCan->setEnable(true);
    if (err.errorCode != 0) {
        gotoErrorState(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to enable unit's CAN chip. ") + err.toString()));
        return;
    }
    canRlyEnaPin.setValue(GPIO_HIGH);
    setCpState(EVSE_CP_STATE_C, nullptr);
    setNextState(CCS::TESLA_AC_EVSE_WAIT_CAN_START);
}

void ChargerController::judgeTeslaCurrent()
{
    const double maxCurrent = teslaCan->getChargerStatus().currentLimit;
    const double testCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    if (maxCurrent < testCurrent) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, teslaCurrentTooHigh()));
        return;
    }
    status.maxCurrentLimit = maxCurrent;
    status.maxAvailCurrent = maxCurrent;
    status.actualTestCurrent = testCurrent;
    status.setTestCurrent = testCurrent;
    status.protocolUsed = QStringLiteral("TESLA CAN");
    setNextState(CCS::TESLA_AC_EVSE_LOCK_CONNECTOR);
}

void ChargerController::processTeslaAcStableVoltage()
{
    const double va = channelAverage(channelVa, false);
    if (va < minVoltage) {
        elapsedTimer.start();
        return;
    }
    if (elapsedTimer.elapsed() < teslaStableVoltageMs || !teslaCan)
        return;
    const double maxCurrent = teslaCan->getChargerStatus().currentLimit;
    const double testCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    if (maxCurrent < testCurrent) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test current is higher than the charger maximum current!")));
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
    setNextState(CCS::TESLA_AC_EVSE_CHARGING);
}

void ChargerController::processTeslaAcCharging()
{
    const ErrorCodeString err = checkChargingError(false, true, status.actualTestCurrent == 0);
    if (err.errorCode != 0) {
        gotoErrorState(err, CCS::TESLA_AC_EVSE_CHARGING);
        return;
    }
    if (!teslaCan || !teslaCan->isOnline()) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("CAN communications error")));
        return;
    }
    const double maxCurrent = teslaCan->getChargerStatus().currentLimit;
    status.maxAvailVoltage = channelAverage(channelVa, false);
    status.maxAvailCurrent = maxCurrent;
    status.actualTestCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    status.setTestCurrent = status.actualTestCurrent;
    takeTeslaBilling();
}

void ChargerController::takeTeslaBilling()
{
    if (!teslaCan)
        return;
    const TeslaChargerStatus charger = teslaCan->getChargerStatus();
    status.pricePerKWh = charger.billingRate;
    status.evseEnergyReading = charger.billingEnergy;
    status.evseSalesAmount = charger.billingTotal;
}
