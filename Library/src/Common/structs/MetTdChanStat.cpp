/*
 * Converts one channel's per-cycle mean or deviation record to and from JSON, adding numSamples to
 * the shared values.
 */
#include "MetTdChanStat.h"

#include "Common/structs/jsonable/JsonKey.h"

MetTdChanStat::MetTdChanStat(const QJsonValue& json)
{
    // When the value is not an object, numSamples stays 0 and nothing signals the failure.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numSamples", numSamples);
}

QJsonObject MetTdChanStat::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numSamples"), toQJsonValue(numSamples));
    return object;
}

bool MetTdChanStat::operator==(const MetTdChanStat& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(numSamples, other.numSamples);
}
