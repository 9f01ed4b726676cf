#include "structs/UnitMonitorStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto unitMonitorStatusFields = std::make_tuple(
    recordField("temperatures", &UnitMonitorStatus::temperatures),
    recordField("battery", &UnitMonitorStatus::battery),
    recordField("ethernet", &UnitMonitorStatus::ethernet),
    recordField("gpsTimeUTC", &UnitMonitorStatus::gpsTimeUTC),
    recordField("longitude", &UnitMonitorStatus::longitude),
    recordField("latitude", &UnitMonitorStatus::latitude),
    recordField("flashDriveAvailable", &UnitMonitorStatus::flashDriveAvailable));
}

UnitMonitorStatus::UnitMonitorStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, unitMonitorStatusFields);
}

QJsonObject UnitMonitorStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, unitMonitorStatusFields);
    return object;
}

bool UnitMonitorStatus::operator==(const UnitMonitorStatus& other) const
{
    return temperatures == other.temperatures && battery == other.battery && ethernet == other.ethernet
           && gpsTimeUTC == other.gpsTimeUTC && longitude == other.longitude && latitude == other.latitude
           && flashDriveAvailable == other.flashDriveAvailable;
}
