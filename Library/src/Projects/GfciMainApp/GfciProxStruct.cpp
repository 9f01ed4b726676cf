/*
 * Carries the switches for the proximity circuit's pull-ups and resistors between memory, JSON and
 * the board's bytes. Named keys serve JSON and equality, while a second table places the same
 * eight members on the wire. Whole records go through fromWire and toWire, embedded ones through
 * readAt and writeAt.
 */
#include "Projects/GfciMainApp/GfciProxStruct.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto gfciProxFields = std::make_tuple(
    recordField("ena0vPullUp", &GfciProxStruct::ena0vPullUp),
    recordField("ena5vPullUp", &GfciProxStruct::ena5vPullUp),
    recordField("ena12vPullUp", &GfciProxStruct::ena12vPullUp),
    recordField("ena2k74OhmResistor", &GfciProxStruct::ena2k74OhmResistor),
    recordField("ena1k3OhmResistor", &GfciProxStruct::ena1k3OhmResistor),
    recordField("ena1kOhmResistor", &GfciProxStruct::ena1kOhmResistor),
    recordField("ena270OhmResistor", &GfciProxStruct::ena270OhmResistor),
    recordField("ena130OhmResistor", &GfciProxStruct::ena130OhmResistor));

// One entry per byte, 0 to 7, without gaps. A new switch needs an entry in both tables, or it
// would be lost in one of the two forms.
constexpr auto gfciProxWire = std::make_tuple(
    wireField(0, &GfciProxStruct::ena0vPullUp),
    wireField(1, &GfciProxStruct::ena5vPullUp),
    wireField(2, &GfciProxStruct::ena12vPullUp),
    wireField(3, &GfciProxStruct::ena2k74OhmResistor),
    wireField(4, &GfciProxStruct::ena1k3OhmResistor),
    wireField(5, &GfciProxStruct::ena1kOhmResistor),
    wireField(6, &GfciProxStruct::ena270OhmResistor),
    wireField(7, &GfciProxStruct::ena130OhmResistor));
}

GfciProxStruct::GfciProxStruct(const QJsonValue& json)
{
    // A value that is not an object is ignored, and the members stay as they were initialised.
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, gfciProxFields);
}

QJsonObject GfciProxStruct::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, gfciProxFields);
    return object;
}

ErrorCodeString GfciProxStruct::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, gfciProxWire);
}

QByteArray GfciProxStruct::toWire() const
{
    return McWireFields::encode(wireSize, *this, gfciProxWire);
}

// Starts from a default record and fills it from the given offset: with offset 12,
// ena1kOhmResistor comes from byte 17.
GfciProxStruct GfciProxStruct::readAt(const QByteArray& bytes, int offset)
{
    GfciProxStruct prox;
    McWireFields::read(bytes, offset, prox, gfciProxWire);
    return prox;
}

// Changes the caller's buffer in place, at the same positions that readAt uses for an equal
// offset.
void GfciProxStruct::writeAt(QByteArray& bytes, int offset) const
{
    McWireFields::write(bytes, offset, *this, gfciProxWire);
}

bool GfciProxStruct::operator==(const GfciProxStruct& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, gfciProxFields);
}
