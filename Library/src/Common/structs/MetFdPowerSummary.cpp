/*
 * Converts one pair's window summary to and from JSON and compares two summaries. The shared
 * helpers handle the common values before the counts, factor and harmonics are added.
 */
#include "MetFdPowerSummary.h"

#include "Common/structs/jsonable/JsonKey.h"

MetFdPowerSummary::MetFdPowerSummary(const QJsonValue& json)
{
    // A non-object leaves pulses at -1, which reads as "no pulse seen yet" and not as a count of
    // zero.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numFds", numFds);
    readJsonKey(object, "pulses", pulses);
    readJsonKey(object, "powPairF", powPairF);
    readJsonKey(object, "vHarms", vHarms);
    readJsonKey(object, "iHarms", iHarms);
}

QJsonObject MetFdPowerSummary::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numFds"), toQJsonValue(numFds));
    object.insert(QLatin1String("pulses"), toQJsonValue(pulses));
    object.insert(QLatin1String("powPairF"), toQJsonValue(powPairF));
    object.insert(QLatin1String("vHarms"), toQJsonValue(vHarms));
    object.insert(QLatin1String("iHarms"), toQJsonValue(iHarms));
    return object;
}

bool MetFdPowerSummary::operator==(const MetFdPowerSummary& other) const
{
    // numFds can be fractional, such as 2.5 blocks, and goes through sameDouble; pulses is an
    // integer and is compared exactly.
    return sharedEqual(other) && JsonConvert::sameDouble(numFds, other.numFds) && pulses == other.pulses
           && JsonConvert::sameDouble(powPairF, other.powPairF) && vHarms == other.vHarms
           && iHarms == other.iHarms;
}
