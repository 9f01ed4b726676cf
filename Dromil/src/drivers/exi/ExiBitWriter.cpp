/*
 * Splits each value at byte borders and packs the pieces from the top bit down; after the first
 * error, later calls leave the buffer untouched.
 */
#include "drivers/exi/ExiBitWriter.h"

ExiBitWriter::ExiBitWriter(uint8_t* buffer, size_t capacity, size_t startByte)
    : m_buffer(buffer), m_capacity(capacity), m_bitPosition(startByte * 8)
{
    if (startByte > capacity)
        fail(EXI_BUFFER_FULL);
}

void ExiBitWriter::fail(int code)
{
    if (m_error == EXI_OK)
        m_error = code;
}

void ExiBitWriter::writeBits(unsigned width, uint64_t value)
{
    if (m_error != EXI_OK)
        return;
    if (width > 64 || m_bitPosition + width > m_capacity * 8) {
        fail(EXI_BUFFER_FULL);
        return;
    }
    while (width > 0) {
        const size_t byte = m_bitPosition / 8;
        const unsigned used = unsigned(m_bitPosition % 8);
        // The pieces are ORed in, so a byte is cleared when its first bit is reached. Old buffer
        // contents then cannot leak through, and unused low bits stay zero.
        if (used == 0)
            m_buffer[byte] = 0;
        const unsigned free = 8 - used;
        const unsigned take = width < free ? width : free;
        const unsigned chunk = unsigned(value >> (width - take)) & ((1u << take) - 1);
        m_buffer[byte] = uint8_t(m_buffer[byte] | (chunk << (free - take)));
        width -= take;
        m_bitPosition += take;
    }
}
