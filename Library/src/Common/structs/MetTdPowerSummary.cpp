/*
 * Converts a pair's per-cycle window summary to and from JSON and compares two summaries, adding
 * the cycle and pulse counts to the shared values.
 */
#include "MetTdPowerSummary.h"

#include "Common/structs/jsonable/JsonKey.h"

MetTdPowerSummary::MetTdPowerSummary(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numTds", numTds);
    readJsonKey(object, "pulses", pulses);
}

QJsonObject MetTdPowerSummary::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    // The key names here and in the constructor must change together, or written values are no
    // longer found on reading.
    object.insert(QLatin1String("numTds"), toQJsonValue(numTds));
    object.insert(QLatin1String("pulses"), toQJsonValue(pulses));
    return object;
}

bool MetTdPowerSummary::operator==(const MetTdPowerSummary& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(numTds, other.numTds) && pulses == other.pulses;
}
