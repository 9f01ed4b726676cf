#include "drivers/deviceDrivers/ChademoChargerStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto chargerFields = std::make_tuple(
    recordField("weldingDetection", &ChademoChargerStatus::weldingDetection),
    recordField("availableOutputVoltage", &ChademoChargerStatus::availableOutputVoltage),
    recordField("availableOutputCurrent", &ChademoChargerStatus::availableOutputCurrent),
    recordField("thresholdVoltage", &ChademoChargerStatus::thresholdVoltage),
    recordField("chademoProtocolNumber", &ChademoChargerStatus::chademoProtocolNumber),
    recordField("presentVoltage", &ChademoChargerStatus::presentVoltage),
    recordField("presentCurrent", &ChademoChargerStatus::presentCurrent),
    recordField("chargerStatus", &ChademoChargerStatus::chargerStatus),
    recordField("chargerMalfunction", &ChademoChargerStatus::chargerMalfunction),
    recordField("chargerConnectorLock", &ChademoChargerStatus::chargerConnectorLock),
    recordField("batteryIncompatibility", &ChademoChargerStatus::batteryIncompatibility),
    recordField("batteryMalfunction", &ChademoChargerStatus::batteryMalfunction),
    recordField("chargingStopControl", &ChademoChargerStatus::chargingStopControl),
    recordField("remainingChargingTime", &ChademoChargerStatus::remainingChargingTime),
    recordField("remainingChargingTimeExtended", &ChademoChargerStatus::remainingChargingTimeExtended));
}

ChademoChargerStatus::ChademoChargerStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, chargerFields);
}

QJsonObject ChademoChargerStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, chargerFields);
    return object;
}

bool ChademoChargerStatus::operator==(const ChademoChargerStatus& other) const
{
    return RecordFields::equal(*this, other, chargerFields);
}
