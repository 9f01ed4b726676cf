#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto dornel7CalFields = std::make_tuple(
    recordField("rev", &Dornel7CalibrationData::rev),
    recordField("calVoltage", &Dornel7CalibrationData::calVoltage),
    recordField("psAmps", &Dornel7CalibrationData::psAmps),
    recordField("bigfansAmps", &Dornel7CalibrationData::bigfansAmps),
    recordField("smallfanAmps", &Dornel7CalibrationData::smallfanAmps),
    recordField("B1R1", &Dornel7CalibrationData::B1R1),
    recordField("B1R2", &Dornel7CalibrationData::B1R2),
    recordField("B2R1", &Dornel7CalibrationData::B2R1),
    recordField("B2R2", &Dornel7CalibrationData::B2R2),
    recordField("B3R1", &Dornel7CalibrationData::B3R1),
    recordField("B3R2", &Dornel7CalibrationData::B3R2),
    recordField("B4R1", &Dornel7CalibrationData::B4R1),
    recordField("B5R1", &Dornel7CalibrationData::B5R1),
    recordField("B5R2", &Dornel7CalibrationData::B5R2),
    recordField("calDate", &Dornel7CalibrationData::calDate),
    recordField("dpt1", &Dornel7CalibrationData::dpt1));

// rev, at 0, is written apart: it is four bytes, not a number.
constexpr auto dornel7CalWire = std::make_tuple(
    wireField(4, &Dornel7CalibrationData::calVoltage),
    wireField(8, &Dornel7CalibrationData::psAmps),
    wireField(12, &Dornel7CalibrationData::bigfansAmps),
    wireField(16, &Dornel7CalibrationData::smallfanAmps),
    wireField(20, &Dornel7CalibrationData::B1R1),
    wireField(24, &Dornel7CalibrationData::B1R2),
    wireField(28, &Dornel7CalibrationData::B2R1),
    wireField(32, &Dornel7CalibrationData::B2R2),
    wireField(36, &Dornel7CalibrationData::B3R1),
    wireField(40, &Dornel7CalibrationData::B3R2),
    wireField(44, &Dornel7CalibrationData::B4R1),
    wireField(48, &Dornel7CalibrationData::B5R1),
    wireField(52, &Dornel7CalibrationData::B5R2),
    wireField(56, &Dornel7CalibrationData::calDate),
    wireField(64, &Dornel7CalibrationData::dpt1));
}

Dornel7CalibrationData::Dornel7CalibrationData(const QJsonValue& json) : rev()
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dornel7CalFields);
}

QJsonObject Dornel7CalibrationData::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dornel7CalFields);
    return object;
}

ErrorCodeString Dornel7CalibrationData::fromWire(const QByteArray& bytes)
{
    const ErrorCodeString decoded = McWireFields::decode(bytes, wireSize, *this, dornel7CalWire);
    if (decoded.errorCode == 0)
        rev = WireRecordRules::readVersionAt(bytes, 0);
    return decoded;
}

QByteArray Dornel7CalibrationData::toWire() const
{
    QByteArray bytes = McWireFields::encode(wireSize, *this, dornel7CalWire);
    WireRecordRules::writeVersionAt(bytes, 0, rev);
    return bytes;
}

bool Dornel7CalibrationData::operator==(const Dornel7CalibrationData& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, dornel7CalFields);
}
