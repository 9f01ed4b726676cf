#include "Projects/Dromil/DromilTemperatures.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto dromilTemperatureFields = std::make_tuple(
    recordField("gfci", &DromilTemperatures::gfci),
    recordField("mitm", &DromilTemperatures::mitm),
    recordField("dornel7", &DromilTemperatures::dornel7),
    recordField("dornel5", &DromilTemperatures::dornel5));
}

DromilTemperatures::DromilTemperatures(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dromilTemperatureFields);
}

QJsonObject DromilTemperatures::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilTemperatureFields);
    return object;
}

bool DromilTemperatures::operator==(const DromilTemperatures& other) const
{
    return gfci == other.gfci && mitm == other.mitm && dornel7 == other.dornel7 && dornel5 == other.dornel5;
}
