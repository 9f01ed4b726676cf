#include "structs/ChargerStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto chargerStatusFields = std::make_tuple(
    recordField("origMaxLimitVoltage", &ChargerStatus::origMaxLimitVoltage),
    recordField("origMaxLimitCurrent", &ChargerStatus::origMaxLimitCurrent),
    recordField("origMaxLimitPower", &ChargerStatus::origMaxLimitPower),
    recordField("origMinLimitVoltage", &ChargerStatus::origMinLimitVoltage),
    recordField("origMinLimitCurrent", &ChargerStatus::origMinLimitCurrent),
    recordField("liveMaxLimitVoltage", &ChargerStatus::liveMaxLimitVoltage),
    recordField("liveMaxLimitCurrent", &ChargerStatus::liveMaxLimitCurrent),
    recordField("liveMaxLimitPower", &ChargerStatus::liveMaxLimitPower),
    recordField("presentVoltage", &ChargerStatus::presentVoltage),
    recordField("presentCurrent", &ChargerStatus::presentCurrent),
    recordField("appProtocol", &ChargerStatus::appProtocol));
}

ChargerStatus::ChargerStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, chargerStatusFields);
}

QJsonObject ChargerStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, chargerStatusFields);
    return object;
}

bool ChargerStatus::operator==(const ChargerStatus& other) const
{
    return RecordFields::equal(*this, other, chargerStatusFields);
}
