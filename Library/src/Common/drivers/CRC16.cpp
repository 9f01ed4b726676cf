/*
 * Computes the checksum one byte at a time from a 256-entry table built at compile time.
 */
#include "CRC16.h"

#include <array>

namespace {
constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        // Byte 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth makes its
        // entry 0x1021.
        quint16 crc = static_cast<quint16>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint16>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[static_cast<size_t>(byte)] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> crcTable = makeTable();
}

// Length 0 returns the seed unchanged, so data split into pieces can be chained.
quint16 CRC16(const void* data, quint32 length, quint16 seed)
{
    const auto* bytes = static_cast<const quint8*>(data);
    quint16 crc = seed;
    for (quint32 i = 0; i < length; ++i)
        crc = static_cast<quint16>((crc << 8) ^ crcTable[((crc >> 8) ^ bytes[i]) & 0xFF]);
    return crc;
}
