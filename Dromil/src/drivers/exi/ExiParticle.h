#pragma once

#include <cstdint>

// One member of a complex type's content, in schema order: an attribute or
// an element with its occurrence bounds. `alternatives` counts the elements
// that may stand in its place: 1 for a plain element or attribute, the
// members of its substitution group (head included when not abstract) for a
// reference to a group head, sorted by name as their event codes are.
struct ExiParticle
{
    static constexpr uint16_t unbounded = 0xFFFF;

    uint16_t minOccurs = 1;
    uint16_t maxOccurs = 1;
    uint16_t alternatives = 1;
};

constexpr ExiParticle exiRequired{1, 1, 1};
constexpr ExiParticle exiOptional{0, 1, 1};
