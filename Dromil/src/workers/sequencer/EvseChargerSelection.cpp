/*
 * Two independent checks for a charger and port about to be selected, each returning ERR_NONE when
 * there is nothing to refuse. check() looks at the given data alone, while matchesStored()
 * compares it with the record its callback supplies.
 */
#include "workers/sequencer/EvseChargerSelection.h"

#include <algorithm>

ErrorCodeString EvseChargerSelection::check(const EvseCharger& charger, const QString& portName)
{
    const ErrorCodeString invalid = charger.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    if (portName.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Port name cannot be blank"));
    const bool hasPort = std::any_of(charger.ports.cbegin(), charger.ports.cend(),
                                     [&portName](const EvsePort& port) { return port.portName == portName; });
    if (!hasPort)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Target port name is not found within the charger information!"));
    return ErrorCodeString();
}

ErrorCodeString EvseChargerSelection::matchesStored(const EvseCharger& charger, const StoredCharger& stored)
{
    // Key 0 marks a charger that was never stored, so there is nothing to compare.
    if (charger.recordKey == 0)
        return ErrorCodeString();
    const EvseCharger latest = stored(charger.chargerSerial);
    if (latest == charger)
        return ErrorCodeString();
    // The lookup goes by serial, so a found record that differs gives the first text, and a serial
    // with no record, which comes back with key 0, gives the second.
    return ErrorCodeString(ERR_BAD_DATA, latest.recordKey != 0
                                             ? QStringLiteral("This charger does not match the one in the database with the same key!")
                                             : QStringLiteral("A charger record with this key does not exist in the database!"));
}
