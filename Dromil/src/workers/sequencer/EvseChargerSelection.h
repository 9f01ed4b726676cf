#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/EvseCharger.h"

#include <functional>

// Whether a charger and port may become the ones under test: a valid
// charger, a port it has, and for a stored charger the same record as the
// latest one stored under its serial.
class EvseChargerSelection
{
public:
    // The latest stored charger with a serial; a default one when none.
    using StoredCharger = std::function<EvseCharger(const QString& serial)>;

    EvseChargerSelection() = delete;

    // The charger's own validation and the port's name.
    static ErrorCodeString check(const EvseCharger& charger, const QString& portName);
    // A charger with a key must equal the latest one stored under its serial.
    static ErrorCodeString matchesStored(const EvseCharger& charger, const StoredCharger& stored);
};
