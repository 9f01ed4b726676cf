#pragma once

#include "drivers/exi/ExiError.h"

#include <cstddef>
#include <cstdint>

// Writes a bit-packed EXI stream, most significant bit first, into a buffer
// the caller owns, from a start byte on. A write that would pass the buffer's
// end writes nothing and leaves EXI_BUFFER_FULL in error(), which stays set:
// a grammar class writes a whole message and checks error() once at the end.
class ExiBitWriter
{
public:
    ExiBitWriter(uint8_t* buffer, size_t capacity, size_t startByte = 0);

    // The low `width` bits of value (width 0 to 64).
    void writeBits(unsigned width, uint64_t value);

    int error() const { return m_error; }
    bool ok() const { return m_error == EXI_OK; }
    void fail(int code);

    // Bytes used from the start of the buffer, the last one padded with zeros.
    size_t bytePosition() const { return (m_bitPosition + 7) / 8; }
    size_t bitPosition() const { return m_bitPosition; }

private:
    uint8_t* m_buffer;
    size_t m_capacity;
    size_t m_bitPosition;
    int m_error = EXI_OK;
};
