#include "Projects/Dornel5MainApp/Dornel5ChargeParameter.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto dornel5ParamFields = std::make_tuple(
    recordField("mode", &Dornel5ChargeParameter::mode),
    recordField("heaterBoard", &Dornel5ChargeParameter::heaterBoard),
    recordField("preChargeVoltage", &Dornel5ChargeParameter::preChargeVoltage),
    recordField("chargeVoltage", &Dornel5ChargeParameter::chargeVoltage),
    recordField("current", &Dornel5ChargeParameter::current));

constexpr auto dornel5ParamWire = std::make_tuple(
    wireField(0, &Dornel5ChargeParameter::mode),
    wireField(1, &Dornel5ChargeParameter::heaterBoard),
    wireField(4, &Dornel5ChargeParameter::preChargeVoltage),
    wireField(8, &Dornel5ChargeParameter::chargeVoltage),
    wireField(12, &Dornel5ChargeParameter::current));

bool dornel5Within(float value, float low, float high)
{
    return value >= low && value <= high;
}
}

Dornel5ChargeParameter::Dornel5ChargeParameter(quint8 mode, float preChargeVoltage, float chargeVoltage, float current)
    : Dornel5ChargeParameter(mode, DORNEL5_HEATER_BOARD_ALL, preChargeVoltage, chargeVoltage, current)
{
}

Dornel5ChargeParameter::Dornel5ChargeParameter(quint8 mode, quint8 heaterBoard, float preChargeVoltage,
                                               float chargeVoltage, float current)
    : mode(mode), heaterBoard(heaterBoard), preChargeVoltage(preChargeVoltage), chargeVoltage(chargeVoltage),
      current(current)
{
}

Dornel5ChargeParameter::Dornel5ChargeParameter(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dornel5ParamFields);
}

QJsonObject Dornel5ChargeParameter::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dornel5ParamFields);
    return object;
}

ErrorCodeString Dornel5ChargeParameter::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, dornel5ParamWire);
}

QByteArray Dornel5ChargeParameter::toWire() const
{
    return McWireFields::encode(wireSize, *this, dornel5ParamWire);
}

Dornel5ChargeParameter Dornel5ChargeParameter::readAt(const QByteArray& bytes, int offset)
{
    Dornel5ChargeParameter param;
    McWireFields::read(bytes, offset, param, dornel5ParamWire);
    return param;
}

void Dornel5ChargeParameter::writeAt(QByteArray& bytes, int offset) const
{
    McWireFields::write(bytes, offset, *this, dornel5ParamWire);
}

bool Dornel5ChargeParameter::isValid() const
{
    switch (mode) {
    case DORNEL5_MODE_AC_SINGLE_PHASE:
        return dornel5Within(chargeVoltage, 80, 420) && dornel5Within(current, 0, 200);
    case DORNEL5_MODE_DC_400V:
        return dornel5Within(preChargeVoltage, 300, 400) && dornel5Within(chargeVoltage, 320, 420)
               && dornel5Within(current, 0, heaterBoard == DORNEL5_HEATER_BOARD_ALL ? 375 : 65);
    default:
        return true;
    }
}

bool Dornel5ChargeParameter::operator==(const Dornel5ChargeParameter& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, dornel5ParamFields);
}
