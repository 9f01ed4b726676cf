/*
 * Carries a battery state to and from JSON under the same seven keys, so what toJsonObj writes the
 * constructor can look up again. A new field has to be added to the constructor, toJsonObj and
 * operator== alike.
 */
#include "BatteryInfo.h"

#include "Common/structs/jsonable/JsonConvert.h"

BatteryInfo::BatteryInfo(const QJsonValue& json)
{
    // A value that is not an object becomes an empty one here, so the lookups below yield
    // undefined values.
    const QJsonObject object = json.toObject();
    fromQJsonVal(object.value(QStringLiteral("connected")), connected);
    fromQJsonVal(object.value(QStringLiteral("charging")), charging);
    fromQJsonVal(object.value(QStringLiteral("voltage")), voltage);
    fromQJsonVal(object.value(QStringLiteral("current")), current);
    fromQJsonVal(object.value(QStringLiteral("percentCharge")), percentCharge);
    fromQJsonVal(object.value(QStringLiteral("timeToFull")), timeToFull);
    fromQJsonVal(object.value(QStringLiteral("timeToEmpty")), timeToEmpty);
}

QJsonObject BatteryInfo::toJsonObj() const
{
    return {
        {QStringLiteral("connected"), connected},
        {QStringLiteral("charging"), charging},
        {QStringLiteral("voltage"), voltage},
        {QStringLiteral("current"), current},
        {QStringLiteral("percentCharge"), percentCharge},
        {QStringLiteral("timeToFull"), timeToFull},
        {QStringLiteral("timeToEmpty"), timeToEmpty},
    };
}

bool BatteryInfo::operator==(const BatteryInfo& other) const
{
    // Readings are compared without tolerance, so the slightest change makes two states differ.
    return connected == other.connected && charging == other.charging && voltage == other.voltage
           && current == other.current && percentCharge == other.percentCharge
           && timeToFull == other.timeToFull && timeToEmpty == other.timeToEmpty;
}
