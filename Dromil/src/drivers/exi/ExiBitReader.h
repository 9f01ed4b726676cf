#pragma once

#include "drivers/exi/ExiError.h"

#include <cstddef>
#include <cstdint>

// Reads a bit-packed EXI stream, most significant bit first, from the first
// `length` bytes of a buffer, from a start byte on. A read past the end reads
// nothing, returns 0 and leaves EXI_END_OF_STREAM in error(), which stays
// set: a grammar class may go on with the zeros (every loop it runs is
// bounded by a capacity) and checks error() before it trusts the document.
class ExiBitReader
{
public:
    ExiBitReader(const uint8_t* buffer, size_t length, size_t startByte = 0);

    // `width` bits (0 to 64) as an unsigned number.
    uint64_t readBits(unsigned width);

    int error() const { return m_error; }
    bool ok() const { return m_error == EXI_OK; }
    void fail(int code);

    // Bytes consumed from the start of the buffer, a started byte counted.
    size_t bytePosition() const { return (m_bitPosition + 7) / 8; }
    size_t bitPosition() const { return m_bitPosition; }

private:
    const uint8_t* m_buffer;
    size_t m_length;
    size_t m_bitPosition;
    int m_error = EXI_OK;
};
