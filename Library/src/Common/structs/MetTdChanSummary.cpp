/*
 * Converts a channel's window summary to and from JSON, adding the cycle count to the shared
 * values.
 */
#include "MetTdChanSummary.h"

#include "Common/structs/jsonable/JsonKey.h"

MetTdChanSummary::MetTdChanSummary(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readShared(object);
    readJsonKey(object, "numTds", numTds);
}

QJsonObject MetTdChanSummary::toJsonObj() const
{
    QJsonObject object;
    writeShared(object);
    object.insert(QLatin1String("numTds"), toQJsonValue(numTds));
    return object;
}

bool MetTdChanSummary::operator==(const MetTdChanSummary& other) const
{
    // numTds includes fractions of cycles, hence the comparison as a double and not as an integer.
    return sharedEqual(other) && JsonConvert::sameDouble(numTds, other.numTds);
}
