#pragma once

#include "drivers/exi/ExiFixedTypes.h"

#include <cstddef>

// Copies a plain text character by character into a codec string, as much
// of it as the string holds; returns the count.
template<size_t N>
size_t writeStringToEXIString(const char* text, ExiString<N>& target)
{
    size_t count = 0;
    for (; text[count] != '\0' && count < N; ++count)
        target.characters[count] = static_cast<unsigned char>(text[count]);
    target.charactersLen = static_cast<uint16_t>(count);
    return count;
}
