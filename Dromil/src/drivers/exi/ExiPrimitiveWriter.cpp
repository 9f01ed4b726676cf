/*
 * Encodes values into bits, refusing those outside their width or range before any of their bits
 * go out. Strings are looked up in a table first, then spelled out and added if new. The table
 * must grow in step with the reader's, since its current size sets the width of each index.
 */
#include "drivers/exi/ExiPrimitiveWriter.h"

#include "drivers/exi/ExiBitWidth.h"

ExiPrimitiveWriter::ExiPrimitiveWriter(uint8_t* buffer, size_t capacity, size_t startByte)
    : m_bits(buffer, capacity, startByte)
{
}

void ExiPrimitiveWriter::writeHeader()
{
    m_bits.writeBits(8, 0x80);
}

void ExiPrimitiveWriter::writeEventCode(unsigned width, unsigned code)
{
    writeNBitUnsigned(width, code);
}

void ExiPrimitiveWriter::writeNBitUnsigned(unsigned width, uint64_t value)
{
    // The width test comes first because shifting a 64-bit value by 64 is undefined.
    if (width < 64 && value >> width != 0) {
        m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        return;
    }
    m_bits.writeBits(width, value);
}

void ExiPrimitiveWriter::writeUnsigned(uint64_t value)
{
    // Seven bits an octet, least significant group first, the high bit set
    // on every octet but the last.
    do {
        // 300 becomes 0xAC 0x02. The loop body runs before its test, so 0 still writes one octet.
        const uint64_t group = value & 0x7F;
        value >>= 7;
        m_bits.writeBits(8, value != 0 ? (group | 0x80) : group);
    } while (value != 0);
}

// -5 is sent as sign bit 1 and magnitude 4, since ~(-5) is 4.
void ExiPrimitiveWriter::writeInteger(int64_t value)
{
    writeBoolean(value < 0);
    // -(v + 1) in unsigned arithmetic reaches the magnitude of INT64_MIN too.
    writeUnsigned(value < 0 ? ~uint64_t(value) : uint64_t(value));
}

void ExiPrimitiveWriter::writeBoolean(bool value)
{
    m_bits.writeBits(1, value ? 1 : 0);
}

void ExiPrimitiveWriter::writeRanged(int64_t value, int64_t minimum, int64_t maximum)
{
    if (value < minimum || value > maximum) {
        m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        return;
    }
    const uint64_t span = uint64_t(maximum) - uint64_t(minimum);
    // In the range -3 to 3, the value -1 goes out as offset 2 in 3 bits.
    m_bits.writeBits(exiBitWidth(span + 1), uint64_t(value) - uint64_t(minimum));
}

void ExiPrimitiveWriter::writeString(const uint32_t* characters, size_t count, unsigned partition)
{
    // 0 and a local index, 1 and a global index, or a miss: length + 2.
    const int local = m_strings.findLocal(partition, characters, count);
    if (local >= 0) {
        writeUnsigned(0);
        // The width comes from this partition's size alone: 5 strings take 3 bits, a single one
        // takes none.
        m_bits.writeBits(exiBitWidth(m_strings.localSize(partition)), uint64_t(local));
        return;
    }
    const int global = m_strings.findGlobal(characters, count);
    if (global >= 0) {
        writeUnsigned(1);
        m_bits.writeBits(exiBitWidth(m_strings.globalSize()), uint64_t(global));
        return;
    }
    writeUnsigned(uint64_t(count) + 2);
    for (size_t i = 0; i < count && m_bits.ok(); ++i) {
        if (characters[i] > exiMaxCodePoint)
            m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        writeUnsigned(characters[i]);
    }
    // Adding after the lookups means a string can match only earlier ones, never itself.
    if (!m_strings.add(partition, characters, count))
        m_bits.fail(EXI_OUT_OF_BOUNDS);
}

void ExiPrimitiveWriter::writeBinary(const uint8_t* bytes, size_t count)
{
    writeUnsigned(count);
    for (size_t i = 0; i < count && m_bits.ok(); ++i)
        m_bits.writeBits(8, bytes[i]);
}
