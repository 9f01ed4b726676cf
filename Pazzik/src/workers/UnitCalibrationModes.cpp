/*
 * Checks whether a calibration mode may be entered, then advances it by one step per call. The
 * caller owns the step number and passes it by reference; this class keeps the waiting flags, the
 * result counter and the calibration to fall back on. Hardware work goes out through the request
 * hooks, and a step is held back while the power process is busy or an awaited answer is
 * outstanding. The generator path runs from an empty calibration through power-on, measurement,
 * fit and power-off to storing, and samplesLost() can break it off while it drives or measures.
 */
#include "workers/UnitCalibrationModes.h"

#include "Common/structs/ErrorCodes.h"
#include "workers/WfgCalibrationFit.h"

#include <QCoreApplication>
#include <QDebug>

namespace unitCalibrationModes {
QString text(const char* source)
{
    // The fixed context "PazzikCore" is part of the translation lookup; under another context the
    // source text would come back untranslated.
    return QCoreApplication::translate("PazzikCore", source);
}
} // namespace unitCalibrationModes

using namespace unitCalibrationModes;
using S = PazzikStatus;

UnitCalibrationModes::UnitCalibrationModes(const PazzikStatus& status, const PazzikConfig& config,
                                           const PazzikFixedConfig& fixedConfig, WfgCalibration& wfgCal,
                                           Requests requests)
    : status(status), config(config), fixedConfig(fixedConfig), wfgCal(wfgCal), requests(std::move(requests))
{
}

ErrorCodeString UnitCalibrationModes::checkExternal(const DriveModeEntry::PendingErrors& errors) const
{
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        return ErrorCodeString(ERR_INTERNAL, text("Ludran3 cannot enter external cal mode"));
    // Being in external calibration already is no obstacle, so the mode can be requested again;
    // checkWfg() accepts idle only.
    if (status.operatingMode != S::PZ_MODE_IDLE && status.operatingMode != S::PZ_MODE_EXT_CALIBRATION)
        return ErrorCodeString(ERR_BUSY, text("Device is busy"));
    if (errors.serialBusError.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL, text("Please fix Serial error and try again.") + QStringLiteral("\r\n\r\n")
                                                 + errors.serialBusError.toString());
    for (int socket = 0; socket < status.socketMeterStatus.size(); ++socket) {
        // One disconnected socket is enough to refuse. The message counts from 1, so index 0 is
        // reported as socket 1.
        if (status.socketMeterStatus.at(socket) == MTR_DISCONNECTED)
            return ErrorCodeString(ERR_CUSTOM_MSG, text("Enter meter into socket ") + QString::number(socket + 1));
    }
    return ErrorCodeString();
}

ErrorCodeString UnitCalibrationModes::checkWfg(const DriveModeEntry::PendingErrors& errors) const
{
    const auto pleaseFix = [](const char* source, const ErrorCodeString& error) {
        return ErrorCodeString(ERR_INTERNAL, text(source) + QStringLiteral("\r\n\r\n") + error.toString());
    };
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        return ErrorCodeString(ERR_INTERNAL, text("Ludran3 cannot enter WFG cal mode"));
    // Only the first initialization error is shown, and it outranks the metrology and serial
    // errors checked after it.
    if (!errors.initErrors.isEmpty())
        return pleaseFix("Please fix initialization error and reboot.", errors.initErrors.first());
    if (errors.metCalError.errorCode != ERR_NONE)
        return pleaseFix("Please fix MET error and try again.", errors.metCalError);
    if (errors.serialBusError.errorCode != ERR_NONE)
        return pleaseFix("Please fix Serial error and try again.", errors.serialBusError);
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, text("Unit is too hot right now. Please let it cool off!"));
    if (status.operatingMode != S::PZ_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, text("Device is busy"));
    for (MeterConnStatus socket : status.socketMeterStatus) {
        // Anything but a bypass refuses, an empty socket included, unlike checkExternal(), which
        // only asks that no socket is disconnected.
        if (socket != MTR_BYPASS)
            return ErrorCodeString(ERR_CUSTOM_MSG, text("Insert bypass covers only!"));
    }
    return ErrorCodeString();
}

// Raises the flag at once and returns a callback that lowers it on success and failure alike. As
// the call is evaluated as an argument, the flag is up before the request goes out, so even an
// immediate answer leaves it correctly lowered. The callback holds this object, the flag by
// reference and the bare signature pointer, so all three must outlive the answer; pass a member
// and a string literal.
eLambda UnitCalibrationModes::answerClearing(bool& waitingFlag, const char* signature)
{
    waitingFlag = true;
    return [this, &waitingFlag, signature](const ErrorCodeString& result) {
        waitingFlag = false;
        if (result.errorCode != ERR_NONE) {
            qWarning().noquote() << signature << result.toString();
            requests.deviceError(result);
        }
    };
}

void UnitCalibrationModes::processExternalCalibrationMode(qint32& subState)
{
    if (extWaitingForScm || requests.powerBusy())
        return;
    switch (subState) {
    case ECAL_INIT:
        requests.setMcDevicesExternalCalMode(answerClearing(extWaitingForScm, "UnitCalibrationModes external cal"));
        requests.startAcquire(WfgSetup(), false);
        subState = ECAL_ADC_RESET;
        break;
    // Reached only after the socket modules have answered, since the waiting flag blocks the calls
    // in between. Switching the converters off and on again is done once, then the mode rests in
    // ECAL_NOP.
    case ECAL_ADC_RESET:
        requests.metSetAdcsEnabled(false);
        requests.metSetAdcsEnabled(true);
        subState = ECAL_NOP;
        break;
    case ECAL_NOP:
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid state";
        requests.internalError(text("Internal error! External cal mode canceled!"));
        break;
    }
}

double UnitCalibrationModes::driveCounts() const
{
    // Shifting right by two gives a quarter of the mask, rounded down: a mask of 65535 gives
    // 16383. The drive level and the fit both take it from here, so they agree.
    return double(requests.datapointMask() >> 2);
}

WfgSetup UnitCalibrationModes::calibrationSetup() const
{
    WfgSetup setup;
    setup.frequency = 60;
    const double counts = driveCounts();
    setup.rmsVa = counts;
    setup.rmsIa = counts;
    // Other generator types are driven on phase A only; B and C keep the defaults of WfgSetup.
    if (config.synthType == PazzikConfig::ThreePhaseUnit) {
        setup.rmsVb = setup.rmsVc = counts;
        setup.rmsIb = setup.rmsIc = counts;
    }
    return setup;
}

void UnitCalibrationModes::processWfgCalibrationMode(qint32& subState)
{
    if (requests.powerBusy())
        return;
    switch (subState) {
    case WCAL_INIT:
        // Cleared at the start so that an earlier successful calibration cannot let WCAL_END
        // report success for this one.
        calibrationSaved = false;
        // The copy must be taken before the fit changes wfgCal, because samplesLost() hands it
        // back to the generator.
        calibrationBefore = wfgCal;
        requests.wfgSetCalibration(WfgCalibrationFit::emptyCalibration(fixedConfig, config.synthType), false,
                                   answerClearing(waitingForWfg, "UnitCalibrationModes empty calibration"));
        subState = WCAL_POWER_ON;
        subStateCounter = 0;
        break;
    case WCAL_POWER_ON:
        // Driving before the empty calibration is answered could measure the amplifiers with the
        // old corrections still loaded.
        if (waitingForWfg)
            return;
        cdefs = calibrationSetup();
        requests.startPowerOn(QStringLiteral("ADV"), cdefs, true, false);
        subState = WCAL_STABALIZING;
        subStateCounter = 0;
        break;
    case WCAL_STABALIZING: {
        // Counts calls made after power-on has finished, as the busy check above returns earlier.
        // At 4 results a second the limit is 20: 19 calls return and the 20th goes on to fit. A
        // fractional product is cut, so 2.5 a second gives 12.
        if (++subStateCounter < qint32(requests.fdsPerSecond(cdefs) * 5))
            return;
        const ErrorCodeString fitted =
            WfgCalibrationFit::apply(wfgCal, config.synthType, driveCounts(), status.metResultsTd, status.metResultsFd);
        // A failed fit ends here, before the date and the calibrated mark are set and before
        // anything is sent for storing.
        if (fitted.errorCode != ERR_NONE) {
            qWarning().noquote() << Q_FUNC_INFO << fitted.toString();
            requests.internalError(fitted.errorString);
            return;
        }
        wfgCal.calDateTime = requests.now();
        wfgCal.calibrated = true;
        requests.startPowerOff();
        subState = WCAL_SET_CAL;
        subStateCounter = 0;
        break;
    }
    case WCAL_SET_CAL:
        // Raised before the request, as the answer may arrive during the call itself. The busy
        // check has held this step until the power-off was done.
        waitingForWfg = true;
        requests.wfgSetCalibration(wfgCal, true, [this](const ErrorCodeString& result) {
            waitingForWfg = false;
            calibrationSaved = result.errorCode == ERR_NONE;
            if (!calibrationSaved) {
                qWarning().noquote() << "UnitCalibrationModes store" << result.toString();
                requests.deviceError(result);
            }
        });
        subState = WCAL_END;
        break;
    case WCAL_END:
        // Success is shown only for a calibration the engine has stored.
        if (waitingForWfg || !calibrationSaved)
            return;
        requests.finished(text("WFG calibration finished successfully"));
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid wfg cal mode subState";
        requests.internalError(text("Internal error! WFG calibration canceled!"));
        break;
    }
}

void UnitCalibrationModes::samplesLost(qint32& subState)
{
    // Before power-on nothing has been measured, and after the fit the results are no longer
    // needed, so lost samples matter in these two steps only.
    if (subState != WCAL_POWER_ON && subState != WCAL_STABALIZING)
        return;
    qWarning() << Q_FUNC_INFO << "metrology samples lost at step" << subState;
    // The step is moved on before the hooks run. In WCAL_END no further drive or fit can start,
    // and calibrationSaved is still false from WCAL_INIT, so success cannot be reported.
    subState = WCAL_END;
    requests.wfgSetCalibration(calibrationBefore, false, eLambda());
    requests.internalError(text("WFG calibration failed: metrology samples were lost. Nothing was stored."));
}
