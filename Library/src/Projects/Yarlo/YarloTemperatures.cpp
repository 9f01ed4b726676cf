#include "Projects/Yarlo/YarloTemperatures.h"

#include "Common/structs/jsonable/JsonKey.h"

#include <algorithm>

YarloTemperatures::YarloTemperatures(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readJsonKey(object, "adc", adc);
    readJsonKey(object, "ct", ct);
    readJsonKey(object, "som", som);
}

QJsonObject YarloTemperatures::toJsonObj() const
{
    return {
        {QStringLiteral("adc"), adc.toJsonArray()},
        {QStringLiteral("ct"), ct.toJsonArray()},
        {QStringLiteral("som"), toQJsonValue(som)},
    };
}

template<typename Predicate>
bool YarloTemperatures::anyReading(Predicate predicate) const
{
    return std::any_of(adc.begin(), adc.end(), predicate) || std::any_of(ct.begin(), ct.end(), predicate)
           || predicate(som);
}

bool YarloTemperatures::isTooHot(double thermalCutoff) const
{
    return anyReading([thermalCutoff](double reading) { return reading > thermalCutoff; });
}

bool YarloTemperatures::isCoolEnough(double thermalRestore) const
{
    return !anyReading([thermalRestore](double reading) { return !(reading < thermalRestore); });
}

bool YarloTemperatures::operator==(const YarloTemperatures& other) const
{
    const auto same = [](const auto& a, const auto& b) {
        return std::equal(a.begin(), a.end(), b.begin(), JsonConvert::sameDouble);
    };
    return same(adc, other.adc) && same(ct, other.ct) && JsonConvert::sameDouble(som, other.som);
}
