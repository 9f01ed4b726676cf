/*
 * Converts one channel's waveform to and from JSON and compares two of them. The type decides
 * which payload travels: harmonics for types 1 and 2, points for type 3, neither for a pure sine.
 */
#include "WfgChannelData.h"

#include "Common/structs/jsonable/JsonIntEnum.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <utility>

QJsonValue toQJsonValue(WfgChannelData::ChannelType value)
{
    return JsonIntEnum::toJson(value);
}

void fromQJsonVal(const QJsonValue& json, WfgChannelData::ChannelType& value)
{
    JsonIntEnum::fromJson(json, value);
}

WfgChannelData::WfgChannelData(ChannelType type, double rms, double phase, MetHarmonics harms,
                               QVector<double> dataPoints)
    : type(type), rms(rms), phase(phase), harms(std::move(harms)), dataPoints(std::move(dataPoints))
{
}

// Keys that do not belong to the type just read are ignored.
WfgChannelData::WfgChannelData(const QJsonValue& json)
{
    // Anything but an object leaves the defaults, a pure sine with rms 0 and phase 0.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    // Has to come before the payload, because hasHarmonics() and the branch after it look at the
    // type just read.
    readJsonKey(object, "type", type);
    readJsonKey(object, "rms", rms);
    readJsonKey(object, "phase", phase);
    if (hasHarmonics())
        readJsonKey(object, "harms", harms);
    else if (type == WFG_CHAN_DATA_POINTS)
        readJsonKey(object, "dataPoints", dataPoints);
}

QJsonObject WfgChannelData::toJsonObj() const
{
    QJsonObject object{
        {QLatin1String("type"), toQJsonValue(type)},
        {QLatin1String("rms"), toQJsonValue(rms)},
        {QLatin1String("phase"), toQJsonValue(phase)},
    };
    if (hasHarmonics())
        object.insert(QLatin1String("harms"), toQJsonValue(harms));
    else if (type == WFG_CHAN_DATA_POINTS)
        object.insert(QLatin1String("dataPoints"), toQJsonValue(dataPoints));
    return object;
}

bool WfgChannelData::operator==(const WfgChannelData& other) const
{
    // Payloads count even when the type keeps them out of JSON, so a pure sine that still holds
    // points can differ from its own copy read back.
    return type == other.type && JsonConvert::sameDouble(rms, other.rms)
           && JsonConvert::sameDouble(phase, other.phase) && harms == other.harms
           && JsonConvert::sameDoubles(dataPoints, other.dataPoints);
}
