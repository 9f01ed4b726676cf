#pragma once

#include <cstddef>
#include <cstdint>

// The fixed-size members of a codec document: nothing is allocated per
// message, and a decoder refuses more items or characters than they hold.

// A string as code points.
template <size_t N>
struct ExiString
{
    static constexpr size_t capacity = N;
    uint32_t characters[N] = {};
    uint16_t charactersLen = 0;
};

// hexBinary and base64Binary content.
template <size_t N>
struct ExiBytes
{
    static constexpr size_t capacity = N;
    uint8_t bytes[N] = {};
    uint16_t bytesLen = 0;
};

// A repeated element.
template <typename T, size_t N>
struct ExiArray
{
    static constexpr size_t capacity = N;
    T array[N] = {};
    uint16_t arrayLen = 0;
};
