// The GFCI board's machine of SerialComm: find the board, bring its firmware
// to the required versions, poll it, and run the ground-fault trip test.
#include "workers/SerialComm.h"

#include "workers/PeripheralFirmware.h"
#include "workers/ScmErrors.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

using ScmErrors::isAckTimeout;
using ScmErrors::prefixed;

namespace {
using State = SerialComGfciStatus::SCM_GFCI_STATE;

constexpr double kMinTestVoltage = 1.0;     // V
constexpr float kStartCurrent = 0.005f;     // A
constexpr double kCurrentStep = 0.001;      // A a second
constexpr double kMaxCurrent = 0.035;       // A
constexpr double kCurrentPresent = 0.001;   // A
constexpr double kCurrentAgrees = 0.0002;   // A
constexpr qint32 kMaxCorrections = 4;
constexpr qint64 kStepMs = 1000;
constexpr qint64 kNoCurrentMs = 4000;
constexpr qint64 kFwRetryMs = 4999;
constexpr qint32 kGfciAcksLostForGone = 3;


bool isGroundFaultState(State state)
{
    return state >= SerialComGfciStatus::GFCI_GROUND_FAULT_START
           && state <= SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING;
}
}

void SerialComm::setNextGfciState(SerialComGfciStatus::SCM_GFCI_STATE state)
{
    scmGfciStatus.gfciState = state;
    gfciElapsedTimer.start();
}

void SerialComm::resetGfciRecord()
{
    scmGfciStatus.gfciDevData = McDeviceData();
    scmGfciStatus.gfciStatus = GfciStatus();
    scmGfciStatus.runningAppInfo = McSwRevName();
    scmGfciStatus.lastGfciSetCurrent = 0;
    scmGfciStatus.lastMeasuredGfciCurrent = 0;
    scmGfciStatus.lastKnownError = ErrorCodeString();
    scmGfciStatus.lastKnownErrorState = SerialComGfciStatus::GFCI_SCANNING_STATE;
}

void SerialComm::gotoGfciScanningState()
{
    if (isGroundFaultState(scmGfciStatus.gfciState))
        interruptGroundFault(QStringLiteral("GFCI board was disconnected during the ground-fault test."));
    // A board cut off from its link keeps driving the pilot and the fault
    // current as last told; only the reset that follows finding it ends that.
    if (scmGfciStatus.gfciState != SerialComGfciStatus::GFCI_SCANNING_STATE)
        qWarning() << Q_FUNC_INFO << "GFCI board lost: its pilot and fault current stay as they were until it "
                                     "answers again and is reset.";
    gfciAckLost = 0;
    resetGfciRecord();
    scmGfciStatus.errorReturnState = SerialComGfciStatus::GFCI_SCANNING_STATE;
    setNextGfciState(SerialComGfciStatus::GFCI_SCANNING_STATE);
}

void SerialComm::gotoGfciMonitoringState()
{
    gfci.setGroundFaultTest(GfciGroundFaultParams());
    setNextGfciState(SerialComGfciStatus::GFCI_MONITORING_STATE);
}

void SerialComm::gotoGfciErrorState(const ErrorCodeString& err, SerialComGfciStatus::SCM_GFCI_STATE returnState)
{
    // An error inside the ground-fault test must not leave the injection on.
    if (isGroundFaultState(scmGfciStatus.gfciState)) {
        gfci.setGroundFaultTest(GfciGroundFaultParams());
        interruptGroundFault(err.errorString);
    }
    scmGfciStatus.lastKnownError = err;
    scmGfciStatus.lastKnownErrorState = scmGfciStatus.gfciState;
    scmGfciStatus.errorReturnState = returnState;
    setNextGfciState(SerialComGfciStatus::GFCI_TESTING_ERROR);
    emit testingError(QStringLiteral("GFCI"), err);
}

void SerialComm::gotoGfciFwUpdateErrorState(const ErrorCodeString& err)
{
    scmGfciStatus.lastKnownError = err;
    scmGfciStatus.lastKnownErrorState = SerialComGfciStatus::GFCI_FIRMWARE_UPDATE;
    scmGfciStatus.errorReturnState = SerialComGfciStatus::GFCI_FIRMWARE_UPDATE;
    gfciFwUpdateRetryTimer.start();
    setNextGfciState(SerialComGfciStatus::GFCI_FIRMWARE_UPDATE_ERROR);
}

void SerialComm::emitGfciStatus()
{
    ++scmGfciStatus.tickCounter;
    emit newScmGfciStatus(scmGfciStatus);
}

void SerialComm::processGfciStateMachine()
{
    const State state = scmGfciStatus.gfciState;
    if (state >= SerialComGfciStatus::GFCI_MONITORING_STATE && state <= SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING) {
        const ErrorCodeString poll = gfci.getStatus(scmGfciStatus.gfciStatus);
        if (isAckTimeout(poll.errorCode)) {
            ++gfciAckLost;
            // A ramp that missed a poll may have missed its trip: it ends
            // unmeasured. The board is polled on; the test hands it back to
            // monitoring once it answers. Every exchange it leaves unanswered
            // counts towards the board being gone.
            if (isGroundFaultState(state) && scmGfciStatus.groundFaultEnd == SerialComGfciStatus::GF_END_RUNNING) {
                if (isAckTimeout(gfci.setGroundFaultTest(GfciGroundFaultParams()).errorCode))
                    ++gfciAckLost;
                interruptGroundFault(QStringLiteral("GFCI board did not acknowledge during the ground-fault test. "
                                                    "Please test again."));
            }
            if (gfciAckLost >= kGfciAcksLostForGone)
                gotoGfciScanningState();
            emitGfciStatus();
            return;
        }
        gfciAckLost = 0;
        if (isGroundFaultState(state) && scmGfciStatus.groundFaultEnd == SerialComGfciStatus::GF_END_INTERRUPTED) {
            gotoGfciMonitoringState();
            emitGfciStatus();
            return;
        }
        if (poll.errorCode != 0) {
            if (++gfciErrCntr >= 3) {
                gfciErrCntr = 0;
                gotoGfciErrorState(poll, state);
            }
            return;
        }
        gfciErrCntr = 0;
    }

    switch (state) {
    case SerialComGfciStatus::GFCI_SCANNING_STATE:
        processGfciScanning();
        break;
    case SerialComGfciStatus::GFCI_FIRMWARE_UPDATE: {
        const ErrorCodeString result = updateGfciFirmware();
        if (result.errorCode != 0)
            gotoGfciFwUpdateErrorState(result);
        break;
    }
    case SerialComGfciStatus::GFCI_FIRMWARE_UPDATE_ERROR:
        processGfciFwUpdateError();
        break;
    case SerialComGfciStatus::GFCI_TESTING_ERROR: {
        GfciStatus status;
        gfci.getStatus(status);
        break;
    }
    case SerialComGfciStatus::GFCI_MONITORING_STATE:
        if (scmGfciStatus.gfciStatus.targetGf.isEnabled)
            gfci.setGroundFaultTest(GfciGroundFaultParams());
        break;
    case SerialComGfciStatus::GFCI_GROUND_FAULT_START:
    case SerialComGfciStatus::GFCI_GROUND_FAULT_WAIT_FOR_CURRENT:
    case SerialComGfciStatus::GFCI_GROUND_FAULT_DISCOVER_VOLTAGE:
    case SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING:
        processGroundFaultTest();
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Should not go here! Invalid gfci state:" << quint32(state);
        gotoGfciScanningState();
        break;
    }
    emitGfciStatus();
}

void SerialComm::processGfciScanning()
{
    resetGfciRecord();

    McDeviceData devData;
    McSwRevName running;
    if (gfci.MC_ComCheck().errorCode != 0 || gfci.MC_ReadDeviceData(devData).errorCode != 0
        || gfci.MC_GetSwRevInfo(running).errorCode != 0)
        return;
    scmGfciStatus.gfciDevData = devData;
    scmGfciStatus.runningAppInfo = running;
    ++scmGfciStatus.boardFinds;
    setNextGfciState(SerialComGfciStatus::GFCI_FIRMWARE_UPDATE);
}

void SerialComm::endGroundFault(SerialComGfciStatus::GROUND_FAULT_END end)
{
    scmGfciStatus.groundFaultEnd = end;
    scmGfciStatus.groundFaultEndReason.clear();
    gotoGfciMonitoringState();
}

void SerialComm::interruptGroundFault(const QString& reason)
{
    if (scmGfciStatus.groundFaultEnd != SerialComGfciStatus::GF_END_RUNNING)
        return;
    qWarning().noquote() << "Ground-fault test interrupted:" << reason;
    scmGfciStatus.groundFaultEnd = SerialComGfciStatus::GF_END_INTERRUPTED;
    scmGfciStatus.groundFaultEndReason = reason;
}

void SerialComm::processGfciFwUpdateError()
{
    if (gfci.MC_ComCheck().errorCode != 0) {
        gotoGfciScanningState();
        return;
    }
    if (gfciFwUpdateRetryTimer.elapsed() > kFwRetryMs) {
        scmGfciStatus.lastKnownError = ErrorCodeString();
        scmGfciStatus.lastKnownErrorState = SerialComGfciStatus::GFCI_SCANNING_STATE;
        scmGfciStatus.errorReturnState = SerialComGfciStatus::GFCI_SCANNING_STATE;
        setNextGfciState(SerialComGfciStatus::GFCI_FIRMWARE_UPDATE);
    }
}

ErrorCodeString SerialComm::updateGfciFirmware()
{
    McDeviceData devData = scmGfciStatus.gfciDevData;
    McSwRevName running = scmGfciStatus.runningAppInfo;
    ErrorCodeString result;

    if (PeripheralFirmware::gfciNeedsPartNumber(config.mainBoardPN, fixedConfig.deviceSerial, devData)) {
        result = gfci.MC_SetPartNum(PartNumber(PeripheralFirmware::gfciRepairPartNumber()));
        if (result.errorCode != 0)
            return prefixed(result, QStringLiteral("Failed to set GFCI part number. "));
        result = gfci.MC_ReadDeviceData(devData);
        if (result.errorCode != 0)
            return prefixed(result, QStringLiteral("Failed to get GFCI devData. "));
    }

    const PeripheralFirmware::Images images = PeripheralFirmware::gfciImages(devData.partNumber);
    qInfo() << Q_FUNC_INFO << "GFCI images:" << (images.xl ? "XL" : "HD");
    result = gfci.MC_UpdateDevice(images.bootLoaderRev, images.bootLoaderName, images.bootLoaderImage,
                                  images.mainAppRev, images.mainAppName, images.mainAppImage);
    if (result.errorCode != 0) {
        return prefixed(result, images.xl ? QStringLiteral("Failed to flash GFCI (XL). Error from GFCI Bord: ")
                                          : QStringLiteral("Failed to flash GFCI (HD). Error from GFCI Board: "));
    }
    result = gfci.MC_GetSwRevInfo(running);
    if (result.errorCode != 0)
        return prefixed(result, QStringLiteral("Failed to get GFCI active running firmware. "));
    const QRegularExpression runningApp(QStringLiteral("^%1$").arg(images.mainAppName));
    if (!runningApp.match(running.getSwName()).hasMatch())
        return ErrorCodeString(ERR_CUSTOM_MSG,
                               QStringLiteral("GFCI Application Firmware is not running. ") + result.errorString);
    result = gfci.MC_ReadDeviceData(devData);
    if (result.errorCode != 0)
        return prefixed(result, QStringLiteral("Failed to get GFCI devData. "));
    qInfo() << Q_FUNC_INFO << "Bootloader:" << devData.bootLoaderInfo.appRevName.rev.toString()
            << "Main App:" << devData.mainAppInfo.appRevName.rev.toString() << "Current App:" << running.toString();
    result = gfci.MC_SystemReset();
    if (result.errorCode != 0)
        return prefixed(result, QStringLiteral("Failed to reset GFCI board Error from GFCI Bord: "));
    clock->sleepMs(gfciResetSettleMs);
    if (scmGfciStatus.boardFinds > 1)
        qInfo() << Q_FUNC_INFO << "GFCI board found again and reset to idle: pilot in state A, no fault current.";
    scmGfciStatus.gfciDevData = devData;
    scmGfciStatus.runningAppInfo = running;
    setNextGfciState(SerialComGfciStatus::GFCI_MONITORING_STATE);
    return ErrorCodeString();
}

// ---- ground-fault test ----------------------------------------------------------

double SerialComm::gfciTestVoltageNow() const
{
    // Before the first averaged result there is no channel: no voltage.
    return tdData.chanAvg.value(0).acRms;
}

ErrorCodeString SerialComm::sendGroundFault(double voltage, double current)
{
    GfciGroundFaultParams params = scmGfciStatus.gfciStatus.targetGf;
    params.voltage = float(voltage);
    params.current = float(current);
    return gfci.setGroundFaultTest(params);
}

void SerialComm::gfciSetGfciTestEnabled(bool enable, const eLambda& retLambda)
{
    if (!enable) {
        const State state = scmGfciStatus.gfciState;
        if (state == SerialComGfciStatus::GFCI_FIRMWARE_UPDATE_ERROR || state == SerialComGfciStatus::GFCI_TESTING_ERROR
            || isGroundFaultState(state)) {
            interruptGroundFault(QStringLiteral("The ground-fault test was stopped before it ended."));
            gotoGfciMonitoringState();
            emitGfciStatus();
        }
        callReturnLambda(ErrorCodeString(), retLambda);
        return;
    }
    if (!scmGfciStatus.isInMonitoringState()) {
        callReturnLambda(ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("GFCI is not in monitoring state")),
                         retLambda);
        return;
    }
    if (!(gfciTestVoltageNow() >= kMinTestVoltage)) {
        callReturnLambda(ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("There is no voltage for GFCI test")),
                         retLambda);
        return;
    }
    scmGfciStatus.lastGfciSetCurrent = 0;
    scmGfciStatus.lastMeasuredGfciCurrent = 0;
    scmGfciStatus.lastKnownError = ErrorCodeString();
    scmGfciStatus.lastKnownErrorState = SerialComGfciStatus::GFCI_SCANNING_STATE;
    scmGfciStatus.errorReturnState = SerialComGfciStatus::GFCI_SCANNING_STATE;
    scmGfciStatus.groundFaultEnd = SerialComGfciStatus::GF_END_RUNNING;
    scmGfciStatus.groundFaultEndReason.clear();
    setNextGfciState(SerialComGfciStatus::GFCI_GROUND_FAULT_START);
    emitGfciStatus();
    callReturnLambda(ErrorCodeString(), retLambda);
}

void SerialComm::processGroundFaultTest()
{
    const double testVoltage = gfciTestVoltageNow();
    if (!(testVoltage >= kMinTestVoltage)) {
        // On the ramp the charger opening its line is its trip; before it,
        // nothing was measured.
        if (scmGfciStatus.gfciState == SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING) {
            endGroundFault(SerialComGfciStatus::GF_END_TRIPPED);
            return;
        }
        interruptGroundFault(QStringLiteral("The line lost its voltage before the ground-fault ramp began."));
        gotoGfciMonitoringState();
        return;
    }
    const double measured = double(scmGfciStatus.gfciStatus.measuredGfAmps);
    const qint64 elapsed = gfciElapsedTimer.elapsed();

    switch (scmGfciStatus.gfciState) {
    case SerialComGfciStatus::GFCI_GROUND_FAULT_START: {
        numOfTries = 0;
        gfciTestVoltage = testVoltage;
        gfciRatioVoltage = 1.0;
        GfciGroundFaultParams params;
        params.isEnabled = true;
        params.isUsingDcChannel = false;
        params.isFullScaleEnabled = false;
        params.voltage = float(gfciTestVoltage);
        params.current = kStartCurrent;
        const ErrorCodeString result = gfci.setGroundFaultTest(params);
        if (result.errorCode != 0) {
            gotoGfciErrorState(result, SerialComGfciStatus::GFCI_GROUND_FAULT_START);
            return;
        }
        scmGfciStatus.lastGfciSetCurrent = double(kStartCurrent);
        setNextGfciState(SerialComGfciStatus::GFCI_GROUND_FAULT_WAIT_FOR_CURRENT);
        return;
    }
    case SerialComGfciStatus::GFCI_GROUND_FAULT_WAIT_FOR_CURRENT:
        if (elapsed > kNoCurrentMs) {
            // The line is live (checked above) and yet no current flowed: the
            // injection failed, which must not pass for a charger that trips.
            gotoGfciErrorState(ErrorCodeString(ERR_CUSTOM_MSG,
                                               QStringLiteral("No ground fault current was measured within 4 s "
                                                              "of the injection: the GFCI test could not be run.")),
                               SerialComGfciStatus::GFCI_MONITORING_STATE);
        } else if (elapsed >= kStepMs && measured > kCurrentPresent) {
            setNextGfciState(SerialComGfciStatus::GFCI_GROUND_FAULT_DISCOVER_VOLTAGE);
        }
        return;
    case SerialComGfciStatus::GFCI_GROUND_FAULT_DISCOVER_VOLTAGE: {
        const double set = scmGfciStatus.lastGfciSetCurrent;
        if (std::abs(measured - set) < kCurrentAgrees || numOfTries > kMaxCorrections) {
            setNextGfciState(SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING);
            return;
        }
        gfciRatioVoltage *= measured / set;
        const ErrorCodeString result = sendGroundFault(gfciTestVoltage * gfciRatioVoltage, set);
        if (result.errorCode != 0) {
            gotoGfciErrorState(prefixed(result, QStringLiteral("Failed to set ground fault param. ")),
                               scmGfciStatus.gfciState);
            return;
        }
        ++numOfTries;
        return;
    }
    case SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING: {
        if (measured < kCurrentPresent) {
            endGroundFault(SerialComGfciStatus::GF_END_TRIPPED);
            return;
        }
        if (scmGfciStatus.lastGfciSetCurrent >= kMaxCurrent) {
            endGroundFault(SerialComGfciStatus::GF_END_RAMP_TOP);
            return;
        }
        if (elapsed < kStepMs)
            return;
        const float next = float(scmGfciStatus.lastGfciSetCurrent + kCurrentStep);
        const ErrorCodeString result = sendGroundFault(gfciTestVoltage * gfciRatioVoltage, double(next));
        if (result.errorCode != 0) {
            gotoGfciErrorState(prefixed(result, QStringLiteral("Failed to set ground fault param. ")),
                               scmGfciStatus.gfciState);
            return;
        }
        scmGfciStatus.lastGfciSetCurrent = double(next);
        scmGfciStatus.lastMeasuredGfciCurrent = measured;
        gfciElapsedTimer.start();
        return;
    }
    default:
        return;
    }
}
