#pragma once

#include "drivers/exi/DinDocument.h"

#include <cstddef>
#include <cstdint>

// DIN 70121 V2G messages as schema-informed EXI (bit-packed, no header
// options, strict off), for the messages the vehicle side sends and the
// charger's answers to them. Both return 0 or an ExiError code.
class DinCodec
{
public:
    // Writes the document from buffer[*position] on; *position becomes the
    // end of the stream. Nothing past capacity is written.
    static int encode(const DinExiDocument& document, uint8_t* buffer, size_t capacity, size_t* position);
    // Reads a document from buffer[*position] on, never past length;
    // *position becomes the end of what was read. On failure the document
    // holds no message (V2G_Message_isUsed false).
    static int decode(const uint8_t* buffer, size_t length, size_t* position, DinExiDocument* document);
};
