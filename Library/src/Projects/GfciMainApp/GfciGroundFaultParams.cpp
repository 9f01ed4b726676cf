/*
 * Moves the ground-fault test setting between memory, JSON and the board's bytes. One table holds
 * the JSON keys and also drives the comparison; the other holds the byte offsets. The same offsets
 * serve a record that stands alone and one embedded in a larger buffer.
 */
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto gfciGroundFaultFields = std::make_tuple(
    recordField("isEnabled", &GfciGroundFaultParams::isEnabled),
    recordField("isUsingDcChannel", &GfciGroundFaultParams::isUsingDcChannel),
    recordField("isFullScaleEnabled", &GfciGroundFaultParams::isFullScaleEnabled),
    recordField("voltage", &GfciGroundFaultParams::voltage),
    recordField("current", &GfciGroundFaultParams::current));

// The three flags take bytes 0 to 2. Byte 3 has no entry, so the four-byte floats start at 4 and 8
// and the record ends at 12, which is wireSize.
constexpr auto gfciGroundFaultWire = std::make_tuple(
    wireField(0, &GfciGroundFaultParams::isEnabled),
    wireField(1, &GfciGroundFaultParams::isUsingDcChannel),
    wireField(2, &GfciGroundFaultParams::isFullScaleEnabled),
    wireField(4, &GfciGroundFaultParams::voltage),
    wireField(8, &GfciGroundFaultParams::current));
}

GfciGroundFaultParams::GfciGroundFaultParams(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, gfciGroundFaultFields);
}

QJsonObject GfciGroundFaultParams::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, gfciGroundFaultFields);
    return object;
}

ErrorCodeString GfciGroundFaultParams::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, gfciGroundFaultWire);
}

QByteArray GfciGroundFaultParams::toWire() const
{
    return McWireFields::encode(wireSize, *this, gfciGroundFaultWire);
}

// The table's offsets are relative to the given one: with offset 20, the voltage is taken from
// byte 24. Unlike fromWire, this returns no error code.
GfciGroundFaultParams GfciGroundFaultParams::readAt(const QByteArray& bytes, int offset)
{
    GfciGroundFaultParams params;
    McWireFields::read(bytes, offset, params, gfciGroundFaultWire);
    return params;
}

void GfciGroundFaultParams::writeAt(QByteArray& bytes, int offset) const
{
    McWireFields::write(bytes, offset, *this, gfciGroundFaultWire);
}

bool GfciGroundFaultParams::operator==(const GfciGroundFaultParams& other) const
{
    // Compares through the JSON table, so a member missing there would not count.
    return WireRecordRules::exactlyEqual(*this, other, gfciGroundFaultFields);
}
