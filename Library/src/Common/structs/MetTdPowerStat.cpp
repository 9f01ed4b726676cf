/*
 * Converts a pair's per-cycle mean or deviation record to and from JSON and compares two of them,
 * adding sample count and factor to the shared values.
 */
#include "MetTdPowerStat.h"

#include "Common/structs/jsonable/JsonKey.h"

MetTdPowerStat::MetTdPowerStat(const QJsonValue& json)
{
    // A non-object results in numSamples 0 and the neutral factor 1.0.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numSamples", numSamples);
    readJsonKey(object, "powPairF", powPairF);
}

QJsonObject MetTdPowerStat::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numSamples"), toQJsonValue(numSamples));
    // The averaged values already include this factor, so a reader must not multiply by it again.
    object.insert(QLatin1String("powPairF"), toQJsonValue(powPairF));
    return object;
}

bool MetTdPowerStat::operator==(const MetTdPowerStat& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(numSamples, other.numSamples)
           && JsonConvert::sameDouble(powPairF, other.powPairF);
}
