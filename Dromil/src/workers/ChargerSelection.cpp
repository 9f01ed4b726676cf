/*
 * Answers three yes-or-no questions about a charger without touching any state: each function runs
 * its checks in order and returns the first failure, or a default ErrorCodeString when nothing
 * objects. Everything it judges comes in as arguments, so the caller does the database lookup and
 * the change of charger.
 */
#include "workers/ChargerSelection.h"

using S = DromilStatus;

ErrorCodeString ChargerSelection::refusal(S::EV_OPERATING_MODE mode, const EvseCharger& charger,
                                          const QString& portName)
{
    if (mode != S::EV_MODE_IDLE && mode != S::EV_MODE_EXT_CALIBRATION)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot set charger information while test is in progress"));
    const ErrorCodeString invalid = charger.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    if (portName.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Port name cannot be blank"));
    // getPort is judged by the name of the port it returns, not by a flag. The blank-name check
    // has to come before this one: a returned port with no name would equal a blank request and
    // pass.
    if (charger.getPort(portName).portName != portName)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Target port name is not found within the charger information!"));
    return ErrorCodeString();
}

ErrorCodeString ChargerSelection::storedMismatch(const EvseCharger& charger, const EvseCharger& stored)
{
    if (stored == charger)
        return ErrorCodeString();
    // A stored key of 0 stands for no record found. Stored key 7 with other ports gives the first
    // text, stored key 0 the second.
    return ErrorCodeString(ERR_BAD_DATA,
                           stored.recordKey != 0
                               ? QStringLiteral("This charger does not match the one in the database with the same key!")
                               : QStringLiteral("A charger record with this key does not exist in the database!"));
}

ErrorCodeString ChargerSelection::externalCalibrationRefusal(S::EV_OPERATING_MODE mode,
                                                             const QVector<PortType::PORT_TYPE>& testedTypes,
                                                             PortType::PORT_TYPE type)
{
    if (mode != S::EV_MODE_IDLE && mode != S::EV_MODE_EXT_CALIBRATION)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    if (!testedTypes.contains(type))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Device does not support this port type"));
    return ErrorCodeString();
}
