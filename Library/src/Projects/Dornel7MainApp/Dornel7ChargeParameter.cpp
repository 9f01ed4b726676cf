#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto dornel7ParamFields = std::make_tuple(
    recordField("mode", &Dornel7ChargeParameter::mode),
    recordField("chargeVoltage", &Dornel7ChargeParameter::chargeVoltage),
    recordField("current", &Dornel7ChargeParameter::current));

constexpr auto dornel7ParamWire = std::make_tuple(
    wireField(0, &Dornel7ChargeParameter::mode),
    wireField(4, &Dornel7ChargeParameter::chargeVoltage),
    wireField(8, &Dornel7ChargeParameter::current));

bool dornel7Within(float value, float low, float high)
{
    return value >= low && value <= high;
}
}

Dornel7ChargeParameter::Dornel7ChargeParameter(quint8 mode, float chargeVoltage, float current)
    : mode(mode), chargeVoltage(chargeVoltage), current(current)
{
}

Dornel7ChargeParameter::Dornel7ChargeParameter(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dornel7ParamFields);
}

QJsonObject Dornel7ChargeParameter::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dornel7ParamFields);
    return object;
}

ErrorCodeString Dornel7ChargeParameter::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, dornel7ParamWire);
}

QByteArray Dornel7ChargeParameter::toWire() const
{
    return McWireFields::encode(wireSize, *this, dornel7ParamWire);
}

Dornel7ChargeParameter Dornel7ChargeParameter::readAt(const QByteArray& bytes, int offset)
{
    Dornel7ChargeParameter param;
    McWireFields::read(bytes, offset, param, dornel7ParamWire);
    return param;
}

void Dornel7ChargeParameter::writeAt(QByteArray& bytes, int offset) const
{
    McWireFields::write(bytes, offset, *this, dornel7ParamWire);
}

bool Dornel7ChargeParameter::isValid() const
{
    switch (mode) {
    case DORNEL7_MODE_AC_SINGLE_PHASE:
        return dornel7Within(chargeVoltage, 80, 420) && dornel7Within(current, 0, 80);
    case DORNEL7_MODE_DC_400V:
        return dornel7Within(chargeVoltage, 320, 420) && dornel7Within(current, 0, 50);
    default:
        return true;
    }
}

bool Dornel7ChargeParameter::operator==(const Dornel7ChargeParameter& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, dornel7ParamFields);
}
