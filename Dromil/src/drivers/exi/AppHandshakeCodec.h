#pragma once

#include "drivers/exi/AppHandshakeDocument.h"

#include <cstddef>
#include <cstdint>

// The application-protocol handshake as schema-informed EXI (bit-packed, no
// header options, strict off). Both return 0 or an ExiError code.
class AppHandshakeCodec
{
public:
    // Writes the document from buffer[*position] on; *position becomes the
    // end of the stream. Nothing past capacity is written.
    static int encode(const AppHandshakeDocument& document, uint8_t* buffer, size_t capacity, size_t* position);
    // Reads a document from buffer[*position] on, never past length;
    // *position becomes the end of what was read.
    static int decode(const uint8_t* buffer, size_t length, size_t* position, AppHandshakeDocument* document);
};
