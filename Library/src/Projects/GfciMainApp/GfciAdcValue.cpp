/*
 * Converts the ADC buffer to and from its wire form through a one-entry layout: 2048 samples of
 * two bytes fill the 4096-byte record.
 */
#include "Projects/GfciMainApp/GfciAdcValue.h"

#include "Common/structs/mcStructs/McWireFields.h"

#include <tuple>

namespace {
constexpr auto gfciAdcWire = std::make_tuple(wireField(0, &GfciAdcValue::adcBuffer));
}

ErrorCodeString GfciAdcValue::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, gfciAdcWire);
}

QByteArray GfciAdcValue::toWire() const
{
    return McWireFields::encode(wireSize, *this, gfciAdcWire);
}
