/*
 * Reads, writes, compares and checks a set of temperatures. The single sensors go through one
 * table of names and members, and the three "ct" values are handled beside it, so a sensor added
 * to the table also takes part in both limit checks.
 */
#include "KevaruTemperatures.h"

#include "Common/structs/jsonable/DoubleFields.h"

#include <QJsonArray>

namespace {
const DoubleField<KevaruTemperatures> scalarFields[] = {
    {QLatin1String("som"), &KevaruTemperatures::som},
    {QLatin1String("burden"), &KevaruTemperatures::burden},
    {QLatin1String("battery"), &KevaruTemperatures::battery},
    {QLatin1String("adc0"), &KevaruTemperatures::adc0},
    {QLatin1String("adc1"), &KevaruTemperatures::adc1},
    {QLatin1String("gps"), &KevaruTemperatures::gps},
};
}

KevaruTemperatures::KevaruTemperatures(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    DoubleFields::read(object, *this, scalarFields);
    const auto ctValue = object.constFind(QLatin1String("ct"));
    if (ctValue != object.constEnd())
        ct = JArray<double, 3>(ctValue.value()); // an entry that is no number reads 0
}

QJsonObject KevaruTemperatures::toJsonObj() const
{
    QJsonObject object = DoubleFields::toObject(*this, scalarFields);
    object.insert(QLatin1String("ct"), ct.toJsonArray());
    return object;
}

// The one walk over all nine values, six scalars and three "ct" entries; it stops at the first
// match.
template<typename Predicate>
bool KevaruTemperatures::anyValue(Predicate predicate) const
{
    for (const auto& field : scalarFields) {
        if (predicate(this->*field.member))
            return true;
    }
    for (double value : ct) {
        if (predicate(value))
            return true;
    }
    return false;
}

bool KevaruTemperatures::isTooHot(double thermalCutoff) const
{
    return anyValue([thermalCutoff](double t) { return t > thermalCutoff; });
}

// Asks whether some value fails to be below the limit. The negated form makes NaN count as not
// cool, which t >= thermalRestore would not. With a limit of 60, 59.9 passes and 60 does not.
bool KevaruTemperatures::isCoolEnough(double thermalRestore) const
{
    return !anyValue([thermalRestore](double t) { return !(t < thermalRestore); });
}

bool KevaruTemperatures::operator==(const KevaruTemperatures& other) const
{
    return DoubleFields::equal(*this, other, scalarFields) && ct == other.ct;
}
