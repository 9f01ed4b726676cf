#include "drivers/exi/PhysicalValue.h"

#include <cmath>
#include <limits>

namespace {
double powerOfTen(int exponent)
{
    return std::pow(10.0, double(exponent));
}
}

int16_t PhysicalValue::valueFor(double physical, int multiplier)
{
    // Dividing by 10^m (or multiplying by 10^-m) keeps 50000 / 10^3 exact.
    const double scaled = multiplier >= 0 ? physical / powerOfTen(multiplier) : physical * powerOfTen(-multiplier);
    // NaN fails both range comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(scaled))
        return 0;
    const double truncated = std::trunc(scaled);
    // The limits are compared as doubles before the cast: 40000 with multiplier 0 gives 32767,
    // with multiplier 1 it gives 4000.
    if (truncated >= double(std::numeric_limits<int16_t>::max()))
        return std::numeric_limits<int16_t>::max();
    if (truncated <= double(std::numeric_limits<int16_t>::min()))
        return std::numeric_limits<int16_t>::min();
    return int16_t(truncated);
}

double PhysicalValue::toDouble(int16_t value, int multiplier)
{
    return multiplier >= 0 ? double(value) * powerOfTen(multiplier) : double(value) / powerOfTen(-multiplier);
}

DinPhysicalValueType PhysicalValue::din(double physical, int8_t multiplier, DinUnitSymbolType unit)
{
    DinPhysicalValueType result;
    result.Multiplier = multiplier;
    result.Unit = unit;
    result.Unit_isUsed = true;
    result.Value = valueFor(physical, multiplier);
    return result;
}

double PhysicalValue::toDouble(const DinPhysicalValueType& value)
{
    return toDouble(value.Value, value.Multiplier);
}
