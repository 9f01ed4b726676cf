/*
 * Converts one channel's mean or deviation record to and from JSON, with the shared helpers
 * covering everything but numSamples.
 */
#include "MetFdChanStat.h"

#include "Common/structs/jsonable/JsonKey.h"

MetFdChanStat::MetFdChanStat(const QJsonValue& json)
{
    // Anything but a JSON object yields a default record, with numSamples at 0.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numSamples", numSamples);
}

QJsonObject MetFdChanStat::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numSamples"), toQJsonValue(numSamples));
    return object;
}

bool MetFdChanStat::operator==(const MetFdChanStat& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(numSamples, other.numSamples);
}
