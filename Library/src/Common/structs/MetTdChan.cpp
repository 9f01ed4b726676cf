/*
 * Converts one channel cycle to and from JSON and compares two cycles, with the shared helpers
 * covering the common values.
 */
#include "MetTdChan.h"

#include "Common/structs/jsonable/JsonKey.h"

MetTdChan::MetTdChan(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    // Both indices are positions within dataPoints and may fall between samples: a start of 0.4
    // lies between samples 0 and 1. They lose their meaning if the list is trimmed without
    // adjusting them.
    readJsonKey(object, "startIndex", startIndex);
    readJsonKey(object, "endIndex", endIndex);
    readJsonKey(object, "dataPoints", dataPoints);
}

QJsonObject MetTdChan::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("startIndex"), toQJsonValue(startIndex));
    object.insert(QLatin1String("endIndex"), toQJsonValue(endIndex));
    object.insert(QLatin1String("dataPoints"), toQJsonValue(dataPoints));
    return object;
}

bool MetTdChan::operator==(const MetTdChan& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(startIndex, other.startIndex)
           && JsonConvert::sameDouble(endIndex, other.endIndex)
           && JsonConvert::sameDoubles(dataPoints, other.dataPoints);
}
