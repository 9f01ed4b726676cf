#include "drivers/deviceDrivers/ChademoVehicleStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto vehicleFields = std::make_tuple(
    recordField("maximumBatteryVoltage", &ChademoVehicleStatus::maximumBatteryVoltage),
    recordField("totalBatteryCapacity", &ChademoVehicleStatus::totalBatteryCapacity),
    recordField("maximumChargingTime", &ChademoVehicleStatus::maximumChargingTime),
    recordField("maximumChargingTimeExtended", &ChademoVehicleStatus::maximumChargingTimeExtended),
    recordField("chademoProtocolNumber", &ChademoVehicleStatus::chademoProtocolNumber),
    recordField("targetBatteryVoltage", &ChademoVehicleStatus::targetBatteryVoltage),
    recordField("chargingCurrentRequest", &ChademoVehicleStatus::chargingCurrentRequest),
    recordField("batteryOvervoltage", &ChademoVehicleStatus::batteryOvervoltage),
    recordField("batteryUndervoltage", &ChademoVehicleStatus::batteryUndervoltage),
    recordField("batteryCurrentDifferential", &ChademoVehicleStatus::batteryCurrentDifferential),
    recordField("highBatteryTemperature", &ChademoVehicleStatus::highBatteryTemperature),
    recordField("voltageDifferential", &ChademoVehicleStatus::voltageDifferential),
    recordField("vehicleChargingEnabled", &ChademoVehicleStatus::vehicleChargingEnabled),
    recordField("vehicleShiftPosition", &ChademoVehicleStatus::vehicleShiftPosition),
    recordField("otherVehicleFaults", &ChademoVehicleStatus::otherVehicleFaults),
    recordField("remainingBatteryCapacity", &ChademoVehicleStatus::remainingBatteryCapacity));
}

ChademoVehicleStatus::ChademoVehicleStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, vehicleFields);
}

QJsonObject ChademoVehicleStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, vehicleFields);
    return object;
}

bool ChademoVehicleStatus::operator==(const ChademoVehicleStatus& other) const
{
    return RecordFields::equal(*this, other, vehicleFields);
}
