#include "KevaruPreferences1_0_1.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"

using P = KevaruPreferences1_0_1;

namespace {
const EnumNameMap<P::StationFilter>& filterNames()
{
    static const EnumNameMap<P::StationFilter> names{
        {P::FilterByStationID, QStringLiteral("stationId")},
        {P::FilterByMeterSerial, QStringLiteral("meterSerial")},
        {P::FilterBySiteName, QStringLiteral("siteName")},
        {P::FilterNone, QString()},
    };
    return names;
}

constexpr auto addedFields = std::make_tuple(
    recordField("stationFilters", &P::stationFilters), recordField("captureTestNotes", &P::captureTestNotes),
    recordField("probesAsCurrentChans", &P::probesAsCurrentChans),
    recordField("pauseBetweenCtPhases", &P::pauseBetweenCtPhases),
    recordField("set5sAnd45sPowerPairV2ToVb", &P::set5sAnd45sPowerPairV2ToVb));
}

QJsonValue toQJsonValue(P::StationFilter value)
{
    return filterNames().toJson(value, P::FilterNone);
}

void fromQJsonVal(const QJsonValue& json, P::StationFilter& value)
{
    filterNames().fromJson(json, value, P::FilterNone);
}

// An element that is no string stays FilterByStationID, as does every
// element of a value that is no array of three.
KevaruPreferences1_0_1::KevaruPreferences1_0_1(const QJsonValue& json) : KevaruPreferences_1_0_0(json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, addedFields);
}

QJsonObject KevaruPreferences1_0_1::toJsonObj() const
{
    QJsonObject object = KevaruPreferences_1_0_0::toJsonObj();
    object.insert(QLatin1String("rev"), toQJsonValue(rev));
    RecordFields::writeJson(object, *this, addedFields);
    return object;
}

ErrorCodeString KevaruPreferences1_0_1::isValid() const
{
    if (ErrorCodeString base = KevaruPreferences_1_0_0::isValid(); base.errorCode != ERR_NONE)
        return base;
    const auto bad = [](const char* message) { return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(message)); };
    const StationFilter first = stationFilters[0];
    const StationFilter second = stationFilters[1];
    const StationFilter third = stationFilters[2];
    if (first == FilterNone)
        return bad("Primary Filter should be set");
    if (second == FilterNone && third != FilterNone)
        return bad("Must set Secondary Filter");
    if (first == second || (third != FilterNone && (third == first || third == second)))
        return bad("Set Station Filters should be unique");
    if (first == FilterBySiteName && second == FilterNone)
        return bad("'Site Name' Primary Station filter should have at least a Second filter");
    return ErrorCodeString();
}

bool KevaruPreferences1_0_1::operator==(const KevaruPreferences1_0_1& other) const
{
    return KevaruPreferences_1_0_0::operator==(other) && RecordFields::equal(*this, other, addedFields);
}
