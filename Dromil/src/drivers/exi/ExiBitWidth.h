#pragma once

#include <cstdint>

// Bits needed to tell `count` values apart (0 for one value): the width of an
// event code over count productions, of an enumeration over count literals
// and of a bounded integer over its count of values.
constexpr unsigned exiBitWidth(uint64_t count)
{
    unsigned width = 0;
    while (width < 64 && (uint64_t(1) << width) < count)
        ++width;
    return width;
}

// The largest character a string may carry (the last Unicode code point).
constexpr uint32_t exiMaxCodePoint = 0x10FFFF;
