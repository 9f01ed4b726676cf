#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>

// The values the tester sends as the vehicle in frames 0x100 to 0x102.
class ChademoVehicleStatus : public I_Jsonable
{
public:
    ChademoVehicleStatus() = default;
    // Defaults, then each key present with its JSON type.
    explicit ChademoVehicleStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const ChademoVehicleStatus& other) const;
    bool operator!=(const ChademoVehicleStatus& other) const { return !(*this == other); }

    quint16 maximumBatteryVoltage = 0; // V
    quint8 totalBatteryCapacity = 0;
    quint8 maximumChargingTime = 255;
    quint8 maximumChargingTimeExtended = 0;
    quint8 chademoProtocolNumber = 1;
    quint16 targetBatteryVoltage = 0; // V
    quint8 chargingCurrentRequest = 0; // A
    bool batteryOvervoltage = false;
    bool batteryUndervoltage = false;
    bool batteryCurrentDifferential = false;
    bool highBatteryTemperature = false;
    bool voltageDifferential = false;
    bool vehicleChargingEnabled = false;
    bool vehicleShiftPosition = false;
    bool otherVehicleFaults = false;
    quint8 remainingBatteryCapacity = 0;
};

Q_DECLARE_METATYPE(ChademoVehicleStatus)
