#include "Projects/Dromil/DromilConfig.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto dromilConfigFields = std::make_tuple(recordField("mainBoardPN", &DromilConfig::mainBoardPN));
}

DromilConfig::DromilConfig(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dromilConfigFields);
}

QJsonObject DromilConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilConfigFields);
    return object;
}

bool DromilConfig::operator==(const DromilConfig& other) const
{
    return RecordFields::equal(*this, other, dromilConfigFields);
}
