/*
 * Turns a channel's window summary into JSON and back and compares two summaries, adding the block
 * count and harmonics to what the shared helpers cover.
 */
#include "MetFdChanSummary.h"

#include "Common/structs/jsonable/JsonKey.h"

MetFdChanSummary::MetFdChanSummary(const QJsonValue& json)
{
    // For a non-object the constructor ends early, so numFds stays 0 and harms empty.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numFds", numFds);
    readJsonKey(object, "harms", harms);
}

QJsonObject MetFdChanSummary::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numFds"), toQJsonValue(numFds));
    object.insert(QLatin1String("harms"), toQJsonValue(harms));
    return object;
}

bool MetFdChanSummary::operator==(const MetFdChanSummary& other) const
{
    return sharedEqual(other) && JsonConvert::sameDouble(numFds, other.numFds) && harms == other.harms;
}
