// The peripheral machine of SerialComm: find the one peripheral behind the
// GFCI board, judge and update its firmware, monitor it, and prepare it for
// a test (power cycle, ping, firmware). The MITM cable's machine is whole
// here; the load boxes' test steps from state 8 are SerialCommLoadBoxMachine.cpp.
#include "workers/SerialComm.h"

#include "workers/PeripheralFirmware.h"
#include "workers/ScmErrors.h"

#include <QDebug>
#include <QRegularExpression>

#include <cstring>

using ScmErrors::isAckTimeout;
using ScmErrors::prefixed;

namespace {
using PerifState = SerialComPerifStatus::SCM_PERIF_STATE;
using Device = SerialComPerifStatus::SCM_PERIF_DEVICE;

constexpr int kUpdateAttempts = 3;
constexpr qint32 kPerifAcksLostForGone = 3;


bool isPolledState(Device device, PerifState state)
{
    switch (device) {
    case SerialComPerifStatus::PERIF_MITM_CONNECTED:
        return state == SerialComPerifStatus::PERIF_MONITORING || state == SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH;
    case SerialComPerifStatus::PERIF_DORNEL7_CONNECTED:
    case SerialComPerifStatus::PERIF_DORNEL5_CONNECTED: {
        const PerifState dcState = device == SerialComPerifStatus::PERIF_DORNEL7_CONNECTED
                                       ? SerialComPerifStatus::PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY
                                       : SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE;
        return state == SerialComPerifStatus::PERIF_MONITORING || state == SerialComPerifStatus::PERIF_START_SELF_TEST
               || state == SerialComPerifStatus::PERIF_WAIT_SELF_TEST_TO_FINISH
               || (state >= SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY
                   && state <= SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN)
               || state == dcState || state == SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH;
    }
    default:
        return false;
    }
}
}

void SerialComm::setNextPerifState(SerialComPerifStatus::SCM_PERIF_STATE state)
{
    scmPerifStatus.perifState = state;
    perifElapsedTimer.start();
    if (state == SerialComPerifStatus::PERIF_PING_DEVICE)
        perifPingDeadline.emplace(perifPingUntilMs + 1, clock); // the window holds its last millisecond
}

void SerialComm::gotoPerifScanningState()
{
    scmPerifStatus.portType = PortType::UNKNOWN;
    scmPerifStatus.connectedDevice = SerialComPerifStatus::PERIF_UNAVAILABLE;
    scmPerifStatus.dornel7DevData = McDeviceData();
    scmPerifStatus.dornel7Status = Dornel7Status();
    scmPerifStatus.dornel5DevData = McDeviceData();
    scmPerifStatus.dornel5Status = Dornel5Status();
    scmPerifStatus.mitmDevData = McDeviceData();
    scmPerifStatus.mitmStatus = MitmStatus();
    scmPerifStatus.runningAppInfo = McSwRevName();
    scmPerifStatus.lastKnownError = ErrorCodeString();
    scmPerifStatus.lastKnownErrorState = SerialComPerifStatus::PERIF_SCANNING_STATE;
    scmPerifStatus.errorReturnState = SerialComPerifStatus::PERIF_SCANNING_STATE;
    perifAckLost = 0;
    setNextPerifState(SerialComPerifStatus::PERIF_SCANNING_STATE);
}

void SerialComm::gotoPerifMonitoringState()
{
    scmPerifStatus.portType = PortType::UNKNOWN;
    gfci.setDornelPowerEnable(true);
    if (scmPerifStatus.isIncompatibleSw) {
        setNextPerifState(SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW);
        return;
    }
    idleLoadBoxIfBusy();
    setNextPerifState(SerialComPerifStatus::PERIF_MONITORING);
}

void SerialComm::gotoPerifErrorState(const ErrorCodeString& err, SerialComPerifStatus::SCM_PERIF_STATE returnState)
{
    scmPerifStatus.lastKnownError = err;
    scmPerifStatus.lastKnownErrorState = scmPerifStatus.perifState;
    scmPerifStatus.errorReturnState = returnState;
    setNextPerifState(SerialComPerifStatus::PERIF_TESTING_ERROR);
    emit testingError(QStringLiteral("PERIF"), err);
}

void SerialComm::emitPerifStatus()
{
    ++scmPerifStatus.tickCounter;
    emit newScmPerifStatus(scmPerifStatus);
}

void SerialComm::processPerifStateMachine()
{
    switch (scmPerifStatus.connectedDevice) {
    case SerialComPerifStatus::PERIF_UNAVAILABLE: processNoPerifStateMachine(); break;
    case SerialComPerifStatus::PERIF_DORNEL7_CONNECTED: processDornel7StateMachine(); break;
    case SerialComPerifStatus::PERIF_DORNEL5_CONNECTED: processDornel5StateMachine(); break;
    case SerialComPerifStatus::PERIF_MITM_CONNECTED: processMitmStateMachine(); break;
    default:
        qWarning() << Q_FUNC_INFO << "Should not go here! Invalid device connected:"
                   << quint32(scmPerifStatus.connectedDevice);
        gotoPerifScanningState();
        break;
    }
    emitPerifStatus();
}

void SerialComm::processNoPerifStateMachine()
{
    if (scmPerifStatus.perifState != SerialComPerifStatus::PERIF_SCANNING_STATE) {
        qWarning() << Q_FUNC_INFO << "Should not go here! Invalid perif monitor state:"
                   << quint32(scmPerifStatus.perifState);
        gotoPerifMonitoringState();
        return;
    }
    scmPerifStatus.isIncompatibleSw = false;
    gotoPerifScanningState();

    struct Probe
    {
        PeripheralBusClient* client;
        Device device;
        McDeviceData* devData;
    };
    const Probe probes[] = {
        {&dornel7, SerialComPerifStatus::PERIF_DORNEL7_CONNECTED, &scmPerifStatus.dornel7DevData},
        {&dornel5, SerialComPerifStatus::PERIF_DORNEL5_CONNECTED, &scmPerifStatus.dornel5DevData},
        {&mitm, SerialComPerifStatus::PERIF_MITM_CONNECTED, &scmPerifStatus.mitmDevData},
    };
    for (const Probe& probe : probes) {
        McDeviceData devData;
        McSwRevName running;
        if (probe.client->MC_ComCheck().errorCode != 0 || probe.client->MC_ReadDeviceData(devData).errorCode != 0
            || probe.client->MC_GetSwRevInfo(running).errorCode != 0)
            continue;
        *probe.devData = devData;
        scmPerifStatus.runningAppInfo = running;
        scmPerifStatus.connectedDevice = probe.device;
        const PeripheralFirmware::Images images = PeripheralFirmware::perifImages(probe.device);
        const McSwRevName expected(images.mainAppName.toLatin1().constData(), images.mainAppRev);
        scmPerifStatus.isIncompatibleSw = std::memcmp(&running, &expected, sizeof running) != 0;
        ++scmPerifStatus.boardFinds;
        gotoPerifMonitoringState();
        return;
    }
}

bool SerialComm::pollPerifIfDue(PeripheralBusClient& client, McDeviceData& devData, qint32& errCntr)
{
    return !isPolledState(scmPerifStatus.connectedDevice, scmPerifStatus.perifState)
           || pollPerif(client, devData, errCntr);
}

bool SerialComm::pollPerif(PeripheralBusClient& client, McDeviceData& devData, qint32& errCntr)
{
    // A peripheral that missed one poll (a late answer on a busy host) is
    // polled on; only a run of unanswered polls means it is gone.
    if (isAckTimeout(readPerifStatus().errorCode)) {
        if (++perifAckLost >= kPerifAcksLostForGone)
            gotoPerifScanningState();
        return false;
    }
    perifAckLost = 0;
    const ErrorCodeString read = client.MC_ReadDeviceData(devData);
    if (read.errorCode != 0) {
        if (++errCntr >= 3) {
            errCntr = 0;
            gotoPerifErrorState(read, scmPerifStatus.perifState);
        }
        return false;
    }
    errCntr = 0;
    return true;
}

ErrorCodeString SerialComm::readPerifStatus()
{
    switch (scmPerifStatus.connectedDevice) {
    case SerialComPerifStatus::PERIF_DORNEL7_CONNECTED: return dornel7.getStatus(scmPerifStatus.dornel7Status);
    case SerialComPerifStatus::PERIF_DORNEL5_CONNECTED: return dornel5.getStatus(scmPerifStatus.dornel5Status);
    case SerialComPerifStatus::PERIF_MITM_CONNECTED: return mitm.getStatus(scmPerifStatus.mitmStatus);
    default: return ErrorCodeString();
    }
}

PeripheralBusClient* SerialComm::connectedClient()
{
    switch (scmPerifStatus.connectedDevice) {
    case SerialComPerifStatus::PERIF_DORNEL7_CONNECTED: return &dornel7;
    case SerialComPerifStatus::PERIF_DORNEL5_CONNECTED: return &dornel5;
    case SerialComPerifStatus::PERIF_MITM_CONNECTED: return &mitm;
    default: return nullptr;
    }
}

McDeviceData* SerialComm::connectedDevData()
{
    switch (scmPerifStatus.connectedDevice) {
    case SerialComPerifStatus::PERIF_DORNEL7_CONNECTED: return &scmPerifStatus.dornel7DevData;
    case SerialComPerifStatus::PERIF_DORNEL5_CONNECTED: return &scmPerifStatus.dornel5DevData;
    case SerialComPerifStatus::PERIF_MITM_CONNECTED: return &scmPerifStatus.mitmDevData;
    default: return nullptr;
    }
}

QString SerialComm::perifName() const
{
    return scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_MITM_CONNECTED ? QStringLiteral("MITM cable")
                                                                                         : QStringLiteral("Load box");
}

void SerialComm::idleLoadBoxIfBusy()
{
    if (scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_DORNEL7_CONNECTED
        && scmPerifStatus.dornel7Status.dornel7Mode != DORNEL7_MODE_IDLE)
        dornel7.gotoModeIdle();
    else if (scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_DORNEL5_CONNECTED
             && scmPerifStatus.dornel5Status.dornel5Mode != DORNEL5_MODE_IDLE)
        dornel5.gotoModeIdle();
}

// The texts name the load box for the cable too.
void SerialComm::switchPerifPower(bool on, SerialComPerifStatus::SCM_PERIF_STATE next)
{
    const ErrorCodeString result = gfci.setDornelPowerEnable(on);
    if (result.errorCode == 0) {
        setNextPerifState(next);
        return;
    }
    const QString text = on ? QStringLiteral("Error from GFCI Board while turning on the load box: ")
                            : QStringLiteral("Error from GFCI Board while turning off the load box: ");
    gotoPerifErrorState(prefixed(result, text), scmPerifStatus.perifState);
}

bool SerialComm::processSharedPerifState(PeripheralBusClient& client)
{
    const qint64 elapsed = perifElapsedTimer.elapsed();
    switch (scmPerifStatus.perifState) {
    case SerialComPerifStatus::PERIF_TESTING_ERROR:
        readPerifStatus();
        return true;
    case SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW:
        if (client.MC_ComCheck().errorCode != 0)
            gotoPerifScanningState();
        return true;
    case SerialComPerifStatus::PERIF_MONITORING:
        idleLoadBoxIfBusy();
        return true;
    case SerialComPerifStatus::PERIF_TURN_OFF_POWER:
        switchPerifPower(false, SerialComPerifStatus::PERIF_TURN_ON_POWER);
        return true;
    case SerialComPerifStatus::PERIF_TURN_ON_POWER:
        if (elapsed >= perifPowerOffMs)
            switchPerifPower(true, SerialComPerifStatus::PERIF_PING_DEVICE);
        return true;
    case SerialComPerifStatus::PERIF_PING_DEVICE:
        if (elapsed < perifPingFromMs)
            return true;
        if (!perifPingDeadline || !perifPingDeadline->hasExpired()) {
            if (client.MC_ComCheck().errorCode == 0)
                setNextPerifState(SerialComPerifStatus::PERIF_FIRMWARE_UDATE);
            return true;
        }
        gotoPerifErrorState(ErrorCodeString(ERR_INTERNAL,
                                            perifName() + QStringLiteral(" failed to respond after resetting the unit.")),
                            SerialComPerifStatus::PERIF_TURN_OFF_POWER);
        return true;
    case SerialComPerifStatus::PERIF_FIRMWARE_UDATE:
        processPerifFirmwareUpdate(client);
        return true;
    default:
        return false;
    }
}

void SerialComm::processPerifFirmwareUpdate(PeripheralBusClient& client)
{
    if (scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_DORNEL7_CONNECTED
        && PeripheralFirmware::dornel7NeedsPartNumber(config.mainBoardPN, fixedConfig.deviceSerial,
                                                      scmPerifStatus.dornel7DevData)) {
        const ErrorCodeString result = dornel7.MC_SetPartNum(PartNumber(PeripheralFirmware::dornel7RepairPartNumber()));
        if (result.errorCode != 0) {
            qWarning() << Q_FUNC_INFO << "While setting part number:" << result.toString();
            return;
        }
    }
    const PeripheralFirmware::Images images = PeripheralFirmware::perifImages(scmPerifStatus.connectedDevice);
    McDeviceData* devData = connectedDevData();
    ErrorCodeString result;
    for (int attempt = 0; attempt < kUpdateAttempts; ++attempt) {
        result = verifyAndUpdate(client, *devData, scmPerifStatus.runningAppInfo, images.mainAppRev,
                                 images.mainAppName, images.mainAppImage, images.bootLoaderRev, images.bootLoaderName,
                                 images.bootLoaderImage);
        if (result.errorCode == 0)
            break;
    }
    if (result.errorCode != 0) {
        gotoPerifErrorState(prefixed(result, perifName()
                                                 + QStringLiteral(" encounters an error while updating the firmware "
                                                                  "of the unit: ")),
                            scmPerifStatus.perifState);
        return;
    }
    scmPerifStatus.isIncompatibleSw = false;
    setNextPerifState(scmPerifStatus.connectedDevice == SerialComPerifStatus::PERIF_MITM_CONNECTED
                          ? SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH
                          : SerialComPerifStatus::PERIF_START_SELF_TEST);
}

ErrorCodeString SerialComm::verifyAndUpdate(McController& client, McDeviceData& devData, McSwRevName& runningApp,
                                            const Version& maRev, const QString& maName, const QString& maImage,
                                            const Version& blRev, const QString& blName, const QString& blImage)
{
    ErrorCodeString result = client.MC_UpdateDevice(blRev, blName, blImage, maRev, maName, maImage);
    if (result.errorCode != 0)
        return result;
    result = client.MC_ReadDeviceData(devData);
    if (result.errorCode != 0)
        return result;
    const McSwRevName& mainApp = devData.mainAppInfo.appRevName;
    if (mainApp.rev != maRev || mainApp.getSwName() != maName)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Wrong application firmware version!"));
    const McSwRevName& bootLoader = devData.bootLoaderInfo.appRevName;
    if (bootLoader.rev != blRev || bootLoader.getSwName() != blName)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Wrong bootloader firmware version!"));
    result = client.MC_GetSwRevInfo(runningApp);
    if (result.errorCode != 0)
        return result;
    if (!QRegularExpression(QStringLiteral("^%1$").arg(maName)).match(runningApp.getSwName()).hasMatch())
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Application Firmware is not running!"));
    qInfo() << Q_FUNC_INFO << "Bootloader:" << bootLoader.rev.toString() << "Main App:" << mainApp.rev.toString()
            << "Current App:" << runningApp.toString();
    return ErrorCodeString();
}

void SerialComm::processMitmStateMachine()
{
    if (!pollPerifIfDue(mitm, scmPerifStatus.mitmDevData, mitmErrCntr))
        return;
    if (processSharedPerifState(mitm))
        return;
    if (scmPerifStatus.perifState == SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH)
        return;
    qWarning() << Q_FUNC_INFO << "Should not go here! Invalid perif monitor state:"
               << quint32(scmPerifStatus.perifState);
    gotoPerifMonitoringState();
}

// ---- peripheral requests ----------------------------------------------------------

void SerialComm::perifInit(PortType::PORT_TYPE portType, const eLambda& retLambda)
{
    ErrorCodeString result;
    if (scmGfciStatus.isInScanningState())
        result = ErrorCodeString(ERR_BPP_SEND_ERR, QStringLiteral("No GFCI Device Detected"));
    else if (!scmGfciStatus.isInMonitoringState())
        result = ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("GFCI State is not in the correct state"));
    else if (scmPerifStatus.isInScanningState())
        result = ErrorCodeString(ERR_BPP_SEND_ERR, QStringLiteral("No Peripheral Device Detected"));
    else if (!scmPerifStatus.isInMonitoringState())
        result = ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("Peripheral Device is not in the correct state"));
    if (result.errorCode == 0) {
        scmPerifStatus.portType = portType;
        scmPerifStatus.lastKnownError = ErrorCodeString();
        scmPerifStatus.lastKnownErrorState = SerialComPerifStatus::PERIF_SCANNING_STATE;
        scmPerifStatus.errorReturnState = SerialComPerifStatus::PERIF_SCANNING_STATE;
        setNextPerifState(SerialComPerifStatus::PERIF_TURN_OFF_POWER);
        emitPerifStatus();
    }
    callReturnLambda(result, retLambda);
}

void SerialComm::perifStop(const eLambda& retLambda)
{
    if (!scmPerifStatus.isInScanningState() && !scmPerifStatus.isInMonitoringState()) {
        gotoPerifMonitoringState();
        emitPerifStatus();
    }
    callReturnLambda(ErrorCodeString(), retLambda);
}

void SerialComm::perifExitFromError(const eLambda& retLambda)
{
    // Only an error is left this way: elsewhere the request would drop a
    // peripheral out of its test without the way back to monitoring.
    if (scmPerifStatus.isInErrorState()) {
        const auto returnState = scmPerifStatus.errorReturnState;
        scmPerifStatus.lastKnownError = ErrorCodeString();
        scmPerifStatus.lastKnownErrorState = SerialComPerifStatus::PERIF_SCANNING_STATE;
        scmPerifStatus.errorReturnState = SerialComPerifStatus::PERIF_SCANNING_STATE;
        setNextPerifState(returnState);
        emitPerifStatus();
    }
    callReturnLambda(ErrorCodeString(), retLambda);
}
