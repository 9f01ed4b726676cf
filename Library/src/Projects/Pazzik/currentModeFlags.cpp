#include "Projects/Pazzik/currentModeFlags.h"

#include "Common/structs/db/RecordFields.h"
#include "Projects/Pazzik/WireBody.h"

#include <tuple>

namespace {
constexpr auto currentModeFields = std::make_tuple(recordField("modeA", &currentModeFlags::modeA),
                                                   recordField("modeB", &currentModeFlags::modeB),
                                                   recordField("modeC", &currentModeFlags::modeC));
}

currentModeFlags::currentModeFlags(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, currentModeFields);
}

QJsonObject currentModeFlags::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, currentModeFields);
    return object;
}

bool currentModeFlags::operator==(const currentModeFlags& other) const
{
    return WireBody::sameBytes(*this, other);
}
