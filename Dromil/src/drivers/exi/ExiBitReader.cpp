/*
 * Gathers each value byte by byte from the current bit position; the first error freezes that
 * position, since every later read returns before touching it.
 */
#include "drivers/exi/ExiBitReader.h"

ExiBitReader::ExiBitReader(const uint8_t* buffer, size_t length, size_t startByte)
    : m_buffer(buffer), m_length(length), m_bitPosition(startByte * 8)
{
    if (startByte > length)
        fail(EXI_END_OF_STREAM);
}

void ExiBitReader::fail(int code)
{
    if (m_error == EXI_OK)
        m_error = code;
}

uint64_t ExiBitReader::readBits(unsigned width)
{
    if (m_error != EXI_OK)
        return 0;
    if (width > 64 || m_bitPosition + width > m_length * 8) {
        fail(EXI_END_OF_STREAM);
        return 0;
    }
    uint64_t value = 0;
    while (width > 0) {
        const unsigned used = unsigned(m_bitPosition % 8);
        const unsigned free = 8 - used;
        const unsigned take = width < free ? width : free;
        // A width of 5 at bit 6 takes the byte's two low bits first, then shifts the next byte
        // right by 5 to get its top three.
        const unsigned chunk = (unsigned(m_buffer[m_bitPosition / 8]) >> (free - take)) & ((1u << take) - 1);
        value = (value << take) | chunk;
        width -= take;
        m_bitPosition += take;
    }
    return value;
}
