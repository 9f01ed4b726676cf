#include "Projects/Dromil/DromilFixedConfig.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto dromilFixedConfigFields = std::make_tuple(
    recordField("dornel7CalData", &DromilFixedConfig::dornel7CalData),
    recordField("mitmProductInfo", &DromilFixedConfig::mitmProductInfo),
    recordField("deviceSerial", &DromilFixedConfig::deviceSerial));
}

DromilFixedConfig::DromilFixedConfig(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dromilFixedConfigFields);
}

QJsonObject DromilFixedConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilFixedConfigFields);
    return object;
}

bool DromilFixedConfig::operator==(const DromilFixedConfig& other) const
{
    return RecordFields::equal(*this, other, dromilFixedConfigFields);
}
