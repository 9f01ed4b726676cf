// The CHAdeMO sequence of the charger controller: the vehicle of the
// CHAdeMO dialogue on its CAN link, with the charge permission and the
// charge sequence signals through the GFCI board.
#include "workers/ChargerController.h"

#include "drivers/deviceDrivers/ChademoCan.h"
#include "drivers/deviceDrivers/ChademoTestVehicle.h"

#include <QDebug>

#include <algorithm>

using CCS = ChargerControllerStatus;

namespace {
constexpr qint64 chademoSignal1HoldMs = 1000;
constexpr qint64 chademoCanStartWaitMs = 5000;   // more than this without a frame
constexpr qint64 chademoCurrentFallWaitMs = 5000; // more than this for the current to fall
// A load box that never leaves its test or a charger that never goes to
// standby must not hold the stop for ever: after this the stop goes on.
constexpr qint64 chademoStopStepLimitMs = 10000;
constexpr double chademoRampStartAmps = 5;
constexpr double chademoStoppedAmps = 5;
constexpr double chademoStopStateOfCharge = 0.8;

quint8 chademoAmps8(double amps)
{
    return quint8(std::clamp(amps, 0.0, 255.0));
}

ErrorCodeString chademoError(const char* text)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QString::fromLatin1(text));
}
}

void ChargerController::processStateMachineChademo()
{
    const qint64 elapsed = elapsedTimer.elapsed();
    const GfciStatus& gfci = scmGfciStatus.gfciStatus;
    switch (status.ccmState) {
    case CCS::TESTING_ERROR: break;
    case CCS::CHADEMO_DC_EVSE_CHECK_FOR_PROX_CONNECTION:
        if (gfci.chademoConnProx)
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_1);
        else
            gotoErrorState(chademoError("Charger connector is not connected. Please connect it before starting a test."));
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_1:
        if (!gfci.chademoConnProx)
            gotoErrorState(chademoError("Charger connector was disconnected."));
        else if (!gfci.chargeSeqSignal1)
            elapsedTimer.start();
        else if (elapsed >= chademoSignal1HoldMs)
            setNextState(CCS::CHADEMO_DC_EVSE_CAN_START);
        break;
    case CCS::CHADEMO_DC_EVSE_CAN_START: startChademoCan(); break;
    case CCS::CHADEMO_DC_EVSE_WAIT_CAN_START:
        if (!gfci.chademoConnProx) {
            gotoErrorState(chademoError("Charger connector was disconnected."));
        } else if (chademoCan && chademoCan->isOnline()) {
            status.protocolUsed = QStringLiteral("CHAdeMO");
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_AVAILABLE_CURRENT_OUTPUT);
        } else if (elapsed > chademoCanStartWaitMs) {
            gotoErrorState(chademoError("Charger failed to send CAN messages."));
        }
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_AVAILABLE_CURRENT_OUTPUT:
        if (!gfci.chademoConnProx)
            gotoErrorState(chademoError("Charger connector was disconnected."));
        else if (!chademoCan || !chademoCan->isOnline())
            gotoErrorState(chademoError("Charger failed to receive CAN messages from charger."));
        else if (chademoCan->getChargerStatus().availableOutputCurrent != 0)
            judgeChademoOutput();
        break;
    case CCS::CHADEMO_DC_EVSE_ENABLE_VEH_CHARGE_PERMISSION:
        if (isFirstTick())
            setChargePermission(true, [this](const ErrorCodeString& err) {
                if (err.errorCode == 0)
                    setNextState(CCS::CHADEMO_DC_EVSE_SET_VEHICLE_CHARGING_ENABLED);
                else
                    gotoErrorState(err);
            });
        break;
    case CCS::CHADEMO_DC_EVSE_SET_VEHICLE_CHARGING_ENABLED:
        if (chademoCan)
            chademoCan->setVehicleChargingEnabled(true);
        setNextState(CCS::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_2);
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_2:
        if (!gfci.chademoConnProx)
            gotoErrorState(chademoError("Charger connector was disconnected."));
        else if (!chademoCan || !chademoCan->isOnline())
            gotoErrorState(chademoError("Charger failed to receive CAN messages from charger."));
        else if (gfci.chargeSeqSignal2)
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX);
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX:
        if (chademoLinkChecked() && scmPerifStatus.isLoadEnabled())
            setNextState(CCS::CHADEMO_DC_EVSE_START_CHARGE);
        break;
    case CCS::CHADEMO_DC_EVSE_START_CHARGE:
        if (chademoLinkChecked()) {
            // The ramp's first step, not the full test current: a ramped test
            // must never ask the charger for more than the core has set.
            chademoCan->setChargingCurrentRequest(chademoAmps8(status.setTestCurrent));
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_TO_CHARGE);
        }
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_TO_CHARGE:
        if (chademoLinkChecked() && chademoCan->getChargerStatus().chargerStatus)
            setNextState(CCS::CHADEMO_DC_EVSE_CHARGING);
        break;
    case CCS::CHADEMO_DC_EVSE_CHARGING: processChademoCharging(); break;
    case CCS::CHADEMO_DC_EVSE_STOP_CHARGE:
        if (chademoCan) {
            ChademoVehicleStatus vehicle = chademoCan->getVehicleStatus();
            vehicle.remainingBatteryCapacity = quint8(chademoStopStateOfCharge * vehicle.totalBatteryCapacity);
            vehicle.vehicleChargingEnabled = false;
            chademoCan->setVehicleCanStatus(vehicle);
        }
        setNextState(CCS::CHADEMO_DC_EVSE_DISABLE_VEH_CHARGE_PERMISSION);
        break;
    case CCS::CHADEMO_DC_EVSE_DISABLE_VEH_CHARGE_PERMISSION:
        if (isFirstTick())
            setChargePermission(false,
                                [this](const ErrorCodeString&) { setNextState(CCS::CHADEMO_DC_EVSE_STOP_CURRENT_REQUEST); });
        break;
    case CCS::CHADEMO_DC_EVSE_STOP_CURRENT_REQUEST:
        if (chademoCan)
            chademoCan->setChargingCurrentRequest(0);
        setNextState(CCS::CHADEMO_DC_EVSE_WAIT_FOR_STOP);
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_FOR_STOP:
        if (channelAverage(channelId, true) <= chademoStoppedAmps || elapsed > chademoCurrentFallWaitMs)
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS);
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS:
        if (scmPerifStatus.isInErrorState() || scmPerifStatus.isInMonitoringState()
            || scmPerifStatus.isInScanningState()) {
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE);
        } else if (elapsed > chademoStopStepLimitMs) {
            qWarning() << Q_FUNC_INFO << "The load box has not left its test; the stop goes on";
            setNextState(CCS::CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE);
        }
        break;
    case CCS::CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE:
        if (!chademoCan || !chademoCan->getChargerStatus().chargerStatus) {
            setNextState(CCS::CHADEMO_DC_EVSE_DISABLE_CAN);
        } else if (elapsed > chademoStopStepLimitMs) {
            qWarning() << Q_FUNC_INFO << "The charger has not gone to standby; the stop goes on";
            setNextState(CCS::CHADEMO_DC_EVSE_DISABLE_CAN);
        }
        break;
    case CCS::CHADEMO_DC_EVSE_DISABLE_CAN:
        if (chademoCan) {
            chademoCan->clearStatus();
            chademoCan->setEnable(false);
            delete chademoCan;
            chademoCan = nullptr;
            chademoCanEnaPin.setValue(GPIO_LOW);
        }
        gotoIdleState();
        break;
    default:
        qWarning() << "Should not go here! Invalid CCM state:" << quint32(status.ccmState);
        gotoIdleState();
        break;
    }
}

bool ChargerController::chademoLinkChecked()
{
    const GfciStatus& gfci = scmGfciStatus.gfciStatus;
    if (!gfci.chademoConnProx)
        gotoErrorState(chademoError("Charger connector was disconnected."));
    else if (!gfci.chargeSeqSignal2)
        gotoErrorState(chademoError("Charge Sequence Signal 2 goes to zero."));
    else if (!chademoCan || !chademoCan->isOnline())
        gotoErrorState(chademoError("Charger failed to receive CAN messages from charger."));
    else
        return true;
    return false;
}

void ChargerController::startChademoCan()
{
    delete chademoCan;
    chademoCan = new ChademoCan(this);
    chademoCanEnaPin.setValue(GPIO_HIGH);
    chademoCan->setVehicleCanStatus(ChademoTestVehicle::fromChargeParameter(status.chargeParam));
    const ErrorCodeString err = chademoCan->setEnable(true);
    if (err.errorCode != 0) {
        gotoErrorState(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to enable unit's CAN chip. ") + err.toString()));
        return;
    }
    setNextState(CCS::CHADEMO_DC_EVSE_WAIT_CAN_START);
}

void ChargerController::judgeChademoOutput()
{
    const ChademoChargerStatus charger = chademoCan->getChargerStatus();
    const double maxCurrent = charger.availableOutputCurrent;
    const double testCurrent = deriveActualTestCurrent(status.chargeParam.testName, status.chargeParam.targetCurrent, maxCurrent);
    if (maxCurrent < testCurrent) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test current is higher than the charger maximum current. Use smaller test current.")));
        return;
    }
    if (scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_DORNEL5_CONNECTED && testCurrent < chademoRampStartAmps) {
        gotoErrorState(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test current below 5A is not allowed for Dornel5 load box when doing DC tests!")));
        return;
    }
    status.maxVoltageLimit = charger.availableOutputVoltage;
    status.maxAvailVoltage = charger.availableOutputVoltage;
    status.maxCurrentLimit = maxCurrent;
    status.maxAvailCurrent = maxCurrent;
    status.actualTestVoltage = std::min(double(charger.availableOutputVoltage), status.chargeParam.chargerVoltage);
    status.setTestVoltage = status.actualTestVoltage;
    status.actualTestCurrent = testCurrent;
    status.setTestCurrent = status.chargeParam.withRamping && testCurrent > chademoRampStartAmps ? chademoRampStartAmps : testCurrent;
    setNextState(CCS::CHADEMO_DC_EVSE_ENABLE_VEH_CHARGE_PERMISSION);
}

void ChargerController::processChademoCharging()
{
    const GfciStatus& gfci = scmGfciStatus.gfciStatus;
    const ChademoChargerStatus charger =
        chademoCan ? chademoCan->getChargerStatus() : ChademoChargerStatus();
    if (!chademoCan || !chademoCan->isOnline())
        gotoErrorState(chademoError("Charger failed to receive CAN messages from charger."));
    else if (!charger.chargerStatus)
        gotoErrorState(chademoError("Charger suddenly stop charging."));
    else if (charger.chargerMalfunction)
        gotoErrorState(chademoError("Charger suffered a malfunction."));
    else if (charger.batteryMalfunction)
        gotoErrorState(chademoError("Charger detected a battery malfunction."));
    else if (charger.batteryIncompatibility)
        gotoErrorState(chademoError("Charger detected a battery incompatibility."));
    else if (!gfci.chademoConnProx)
        gotoErrorState(chademoError("Charger connector was disconnected."));
    else if (!gfci.chargeSeqSignal2)
        gotoErrorState(chademoError("Charge Sequence Signal 2 goes to zero."));
    if (status.ccmState == CCS::TESTING_ERROR)
        return;
    const ErrorCodeString err = checkChargingError(true, true, status.actualTestCurrent == 0);
    if (err.errorCode != 0) {
        gotoErrorState(err);
        return;
    }
    chademoCan->setStateOfCharge(quint8(battPercent & 0xFF));
    chademoCan->setChargingCurrentRequest(chademoAmps8(status.setTestCurrent));
    status.maxAvailVoltage = charger.availableOutputVoltage;
    status.maxAvailCurrent = charger.availableOutputCurrent;
}

void ChargerController::setChargePermission(bool permit, const AnswerAction& retLambda)
{
    busyGfciBoard = true;
    const quint64 serial = ++gfciRequestSerial;
    const quint64 entry = stateEntry;
    emit gfciSetVehChargePermReq(permit, [this, serial, entry, retLambda](const ErrorCodeString& err) {
        if (serial == gfciRequestSerial)
            busyGfciBoard = false;
        if (entry == stateEntry && retLambda)
            retLambda(err);
    });
}
