#include "Projects/Dromil/DromilPreferences.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto dromilPreferenceFields = std::make_tuple(
    recordField("pwrDelToB2Interval", &DromilPreferences::pwrDelToB2Interval),
    recordField("skipLoadboxSelfTest", &DromilPreferences::skipLoadboxSelfTest),
    recordField("dornel5HeaterBoardToUse", &DromilPreferences::dornel5HeaterBoardToUse));
}

DromilPreferences::DromilPreferences(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dromilPreferenceFields);
}

QJsonObject DromilPreferences::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilPreferenceFields);
    return object;
}

bool DromilPreferences::operator==(const DromilPreferences& other) const
{
    return RecordFields::equal(*this, other, dromilPreferenceFields);
}
