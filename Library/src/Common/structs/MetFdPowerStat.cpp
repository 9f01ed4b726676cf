/*
 * Converts a pair's mean or deviation record to and from JSON and compares two of them, with the
 * shared helpers covering all but the sample count and pair factor.
 */
#include "MetFdPowerStat.h"

#include "Common/structs/jsonable/JsonKey.h"

MetFdPowerStat::MetFdPowerStat(const QJsonValue& json)
{
    // Without an object the record keeps numSamples 0 and powPairF 1.0, a factor that changes
    // nothing.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numSamples", numSamples);
    readJsonKey(object, "powPairF", powPairF);
}

QJsonObject MetFdPowerStat::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numSamples"), toQJsonValue(numSamples));
    object.insert(QLatin1String("powPairF"), toQJsonValue(powPairF));
    return object;
}

bool MetFdPowerStat::operator==(const MetFdPowerStat& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(numSamples, other.numSamples)
           && JsonConvert::sameDouble(powPairF, other.powPairF);
}
