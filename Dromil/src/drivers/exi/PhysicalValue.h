#pragma once

#include "drivers/exi/DinDocument.h"

#include <cstdint>

// A physical value on the wire is an integer Value and a power of ten, the
// Multiplier: Value x 10^Multiplier. Values sent are truncated toward zero
// (999 W as Multiplier 3 is 0); beyond the 16-bit Value they saturate, so an
// out-of-range limit is sent as the largest one the field holds.
class PhysicalValue
{
public:
    static int16_t valueFor(double physical, int multiplier);
    static double toDouble(int16_t value, int multiplier);

    static DinPhysicalValueType din(double physical, int8_t multiplier, DinUnitSymbolType unit);
    static double toDouble(const DinPhysicalValueType& value);
};
