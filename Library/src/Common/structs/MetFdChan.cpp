/*
 * Moves one channel block to and from JSON and compares two blocks, leaving the common values to
 * readShared, writeShared and sharedEqual.
 */
#include "MetFdChan.h"

#include "Common/structs/jsonable/JsonKey.h"

MetFdChan::MetFdChan(const QJsonValue& json)
{
    // A value that is not an object leaves both lists empty and raises no error.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "harms", harms);
    readJsonKey(object, "dataPoints", dataPoints);
}

QJsonObject MetFdChan::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("harms"), toQJsonValue(harms));
    object.insert(QLatin1String("dataPoints"), toQJsonValue(dataPoints));
    return object;
}

bool MetFdChan::operator==(const MetFdChan& other) const
{
    return sharedEqual(other) && harms == other.harms
           && JsonConvert::sameDoubles(dataPoints, other.dataPoints);
}
