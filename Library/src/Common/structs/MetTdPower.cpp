/*
 * Carries one power-pair cycle through JSON and compares two such cycles. The shared helpers take
 * the common values; the cycle's position, measurement number, pair factor and samples are handled
 * here.
 */
#include "MetTdPower.h"

#include "Common/structs/jsonable/JsonKey.h"

MetTdPower::MetTdPower(const QJsonValue& json)
{
    // A non-object leaves nthMeasurement at -1, the mark for a cycle outside a measuring window,
    // and powPairF at 1.0.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    // One pair of indices serves both sample lists, so vDataPoints and iDataPoints must stay
    // aligned sample by sample.
    readJsonKey(object, "startIndex", startIndex);
    readJsonKey(object, "endIndex", endIndex);
    readJsonKey(object, "nthMeasurement", nthMeasurement);
    readJsonKey(object, "powPairF", powPairF);
    readJsonKey(object, "vDataPoints", vDataPoints);
    readJsonKey(object, "iDataPoints", iDataPoints);
}

QJsonObject MetTdPower::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("startIndex"), toQJsonValue(startIndex));
    object.insert(QLatin1String("endIndex"), toQJsonValue(endIndex));
    object.insert(QLatin1String("nthMeasurement"), toQJsonValue(nthMeasurement));
    object.insert(QLatin1String("powPairF"), toQJsonValue(powPairF));
    object.insert(QLatin1String("vDataPoints"), toQJsonValue(vDataPoints));
    object.insert(QLatin1String("iDataPoints"), toQJsonValue(iDataPoints));
    return object;
}

bool MetTdPower::operator==(const MetTdPower& other) const
{
    // The scalars are compared before the sample lists, so differing positions or factors end the
    // test without walking the samples.
    return sharedEqual(other) && JsonConvert::sameDouble(startIndex, other.startIndex)
           && JsonConvert::sameDouble(endIndex, other.endIndex)
           && JsonConvert::sameDouble(nthMeasurement, other.nthMeasurement)
           && JsonConvert::sameDouble(powPairF, other.powPairF)
           && JsonConvert::sameDoubles(vDataPoints, other.vDataPoints)
           && JsonConvert::sameDoubles(iDataPoints, other.iDataPoints);
}
