/*
 * Supplies the pieces for entering the load box calibration, all computed from arguments with no
 * state kept. A caller asks refusal first, then takes the sequence, and builds the result from the
 * status that still holds the selected charger and port.
 */
#include "workers/Dornel7CalibrationEntry.h"

#include "workers/DromilVersion.h"

using S = DromilStatus;

ErrorCodeString Dornel7CalibrationEntry::refusal(const DromilStatus& status, const ErrorCodeString& startError)
{
    // The order decides which text the operator sees: a start error outranks heat, heat outranks a
    // low battery, and the mode and port type come last.
    if (startError.errorCode != ERR_NONE)
        return startError;
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is not cool enough to use!"));
    if (status.unitLowBat)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Battery is below the allowed level to start test!"));
    if (status.operatingMode != S::EV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    if (status.portInfo.portType != PortType::CCS1_AC && status.portInfo.portType != PortType::TESLA_AC)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("CCS1 or Tesla AC charger is needed for Dornel7X calibration"));
    return ErrorCodeString();
}

Sequence Dornel7CalibrationEntry::sequence()
{
    // A single setup is added, so the sequence has one run.
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("DORNEL7 CALIB SEQUENCE");
    sequence.deviceType = Sequence::FEXO1;
    sequence.service = QStringLiteral("AC");
    TestSetup calibration;
    calibration.testType = TestSetup::EvseSimulation;
    calibration.evseSimTestName = QStringLiteral("DORNEL7_CALIB");
    calibration.evseTolerance = 1.0;
    sequence.setups << calibration;
    return sequence;
}

EvseSequenceResult Dornel7CalibrationEntry::result(const DromilStatus& status, const MetCalibration& cal,
                                                   const QString& userName)
{
    EvseSequenceResult result;
    result.evseChargerKey = status.chargerInfo.recordKey;
    result.evsePortName = status.portInfo.portName;
    // The name is read from sequence() itself, so the result and the sequence it belongs to cannot
    // drift apart.
    result.sequenceName = sequence().sequenceName;
    result.deviceSerial = cal.serialNo;
    result.deviceModel = cal.model;
    result.deviceSoftwareRev = DromilVersion::software();
    result.deviceCalDate = cal.calDate;
    result.userName = userName;
    return result;
}
