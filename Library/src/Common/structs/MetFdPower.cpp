/*
 * Carries one power-pair block through JSON and compares two such blocks. The shared helpers deal
 * with the common values, and the code here adds the measurement position, the pair factor, the
 * harmonics and the samples.
 */
#include "MetFdPower.h"

#include "Common/structs/jsonable/JsonKey.h"

MetFdPower::MetFdPower(const QJsonValue& json)
{
    // The member initialisers stand for a non-object: nthMeasurement -1, powPairF 1.0 and four
    // empty lists.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "nthMeasurement", nthMeasurement);
    readJsonKey(object, "powPairF", powPairF);
    readJsonKey(object, "vHarms", vHarms);
    readJsonKey(object, "iHarms", iHarms);
    readJsonKey(object, "vDataPoints", vDataPoints);
    readJsonKey(object, "iDataPoints", iDataPoints);
}

QJsonObject MetFdPower::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    // QJsonObject::insert replaces the value of an existing key, so these names must differ from
    // those writeShared uses, and must match the ones the constructor reads.
    object.insert(QLatin1String("nthMeasurement"), toQJsonValue(nthMeasurement));
    object.insert(QLatin1String("powPairF"), toQJsonValue(powPairF));
    object.insert(QLatin1String("vHarms"), toQJsonValue(vHarms));
    object.insert(QLatin1String("iHarms"), toQJsonValue(iHarms));
    object.insert(QLatin1String("vDataPoints"), toQJsonValue(vDataPoints));
    object.insert(QLatin1String("iDataPoints"), toQJsonValue(iDataPoints));
    return object;
}

bool MetFdPower::operator==(const MetFdPower& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(nthMeasurement, other.nthMeasurement)
           && JsonConvert::sameDouble(powPairF, other.powPairF) && vHarms == other.vHarms
           && iHarms == other.iHarms && JsonConvert::sameDoubles(vDataPoints, other.vDataPoints)
           && JsonConvert::sameDoubles(iDataPoints, other.iDataPoints);
}
