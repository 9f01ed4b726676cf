#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/EvseCharger.h"
#include "Projects/Dromil/DromilStatus.h"

#include <QString>
#include <QVector>

// Whether a charger and one of its ports may become the one under test: the
// unit idle (or calibrating with an external charger), a valid charger, the
// port named and on it; a stored charger only as the database holds it.
class ChargerSelection
{
public:
    ChargerSelection() = delete;

    static ErrorCodeString refusal(DromilStatus::EV_OPERATING_MODE mode, const EvseCharger& charger,
                                   const QString& portName);
    // The unit idle (or calibrating already) and the port type one it tests.
    static ErrorCodeString externalCalibrationRefusal(DromilStatus::EV_OPERATING_MODE mode,
                                                      const QVector<PortType::PORT_TYPE>& testedTypes,
                                                      PortType::PORT_TYPE type);
    // A charger with a key against the record stored under its serial.
    static ErrorCodeString storedMismatch(const EvseCharger& charger, const EvseCharger& stored);
};
