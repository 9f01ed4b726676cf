#pragma once

#include "drivers/exi/Iso1Document.h"

#include <cstddef>
#include <cstdint>

// Schema-informed EXI (bit-packed, no options in the header, strict off) of
// the ISO 15118-2 V2G_Message: the vehicle's requests and the charger's
// answers of a DC session with external payment (see Iso1Document). Both
// directions work in place on the caller's buffer and document; nothing is
// allocated. Every failure is a non-zero ExiError code.
class Iso1Codec
{
public:
    // Writes the stream from byte *position on; on success *position is the
    // first byte after it (its last byte padded with zeros).
    static int encode(const Iso1EXIDocument& document, uint8_t* buffer, size_t capacity, size_t* position);
    // Reads a stream from byte *position of the first `length` bytes and never
    // past them; on success *position is the first byte after it. The
    // document is initialised first, so a failed decoding never leaves a
    // message marked used from an earlier one.
    static int decode(const uint8_t* buffer, size_t length, size_t* position, Iso1EXIDocument* document);
};
