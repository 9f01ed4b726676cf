/*
 * Decodes numbers, strings and bytes from the bit reader and checks each against its limit. Errors
 * gather in the bit reader, whose zeros after a failure let the loops here finish quickly. Strings
 * also go through a table that grows with each new value, so they must be read in the order they
 * were written for the indexes to agree.
 */
#include "drivers/exi/ExiPrimitiveReader.h"

#include "drivers/exi/ExiBitWidth.h"

namespace {
// 64 bits need ten seven-bit groups.
constexpr unsigned maxUnsignedOctets = 10;
}

ExiPrimitiveReader::ExiPrimitiveReader(const uint8_t* buffer, size_t length, size_t startByte)
    : m_bits(buffer, length, startByte)
{
}

void ExiPrimitiveReader::readHeader()
{
    if (m_bits.readBits(8) != 0x80)
        m_bits.fail(EXI_BAD_HEADER);
}

unsigned ExiPrimitiveReader::readEventCode(unsigned width, unsigned productions)
{
    const uint64_t code = m_bits.readBits(width);
    if (code < productions)
        return unsigned(code);
    // With 4 productions in 3 bits, code 4 is the escape and 5 to 7 name no event at all.
    m_bits.fail(code == productions ? EXI_UNSUPPORTED : EXI_UNKNOWN_EVENT);
    return 0;
}

uint64_t ExiPrimitiveReader::readNBitUnsigned(unsigned width)
{
    return m_bits.readBits(width);
}

unsigned ExiPrimitiveReader::readEnumeration(unsigned width, unsigned literals)
{
    const uint64_t index = m_bits.readBits(width);
    if (index < literals)
        return unsigned(index);
    m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
    return 0;
}

// Adds seven-bit groups, lowest first, until an octet has its high bit clear: 0xAC 0x02 gives 44 +
// (2 << 7) = 300. A failed read yields a zero octet, which also ends the loop.
uint64_t ExiPrimitiveReader::readUnsigned()
{
    uint64_t value = 0;
    for (unsigned octet = 0; octet < maxUnsignedOctets; ++octet) {
        const uint64_t byte = m_bits.readBits(8);
        const uint64_t group = byte & 0x7F;
        const unsigned shift = 7 * octet;
        // The tenth group lands at bit 63, so just its lowest bit still fits in the result.
        if (shift == 63 && group > 1) {
            m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
            return 0;
        }
        value |= group << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
    return 0;
}

int64_t ExiPrimitiveReader::readInteger()
{
    const bool negative = readBoolean();
    const uint64_t magnitude = readUnsigned();
    // A negative value is sent as -(v + 1), so INT64_MIN fits; a positive one
    // must stay within INT64_MAX.
    if (magnitude > uint64_t(INT64_MAX)) {
        m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        return 0;
    }
    // The sign bit with magnitude 4 gives -5. Negating before subtracting 1 keeps INT64_MIN free
    // of signed overflow.
    return negative ? -int64_t(magnitude) - 1 : int64_t(magnitude);
}

bool ExiPrimitiveReader::readBoolean()
{
    return m_bits.readBits(1) != 0;
}

int64_t ExiPrimitiveReader::readRanged(int64_t minimum, int64_t maximum)
{
    // Unsigned arithmetic avoids overflow when the bounds lie far apart. For -3 to 3 the span is 6
    // in 3 bits, so offset 2 means -1 and offset 7 is refused.
    const uint64_t span = uint64_t(maximum) - uint64_t(minimum);
    const uint64_t offset = m_bits.readBits(exiBitWidth(span + 1));
    if (offset > span) {
        m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        return minimum;
    }
    return int64_t(uint64_t(minimum) + offset);
}

void ExiPrimitiveReader::readString(uint32_t* characters, size_t capacity, size_t* count, unsigned partition)
{
    *count = 0;
    const uint64_t length = readUnsigned();
    if (!m_bits.ok())
        return;
    // 0 and 1 announce a table hit, so a new string of 3 characters arrives as 5. Past this test,
    // length - 2 cannot wrap.
    if (length < 2) {
        readHit(length == 0, characters, capacity, count, partition);
        return;
    }
    if (length - 2 > capacity) {
        m_bits.fail(EXI_OUT_OF_BOUNDS);
        return;
    }
    const size_t characterCount = size_t(length - 2);
    for (size_t i = 0; i < characterCount && m_bits.ok(); ++i) {
        const uint64_t codePoint = readUnsigned();
        if (codePoint > exiMaxCodePoint)
            m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        characters[i] = uint32_t(codePoint);
    }
    if (!m_bits.ok())
        return;
    // Added only once every character has been read and checked, so no partial string enters the
    // table. On failure the count stays 0, even if some characters were stored.
    if (!m_strings.add(partition, characters, characterCount)) {
        m_bits.fail(EXI_OUT_OF_BOUNDS);
        return;
    }
    *count = characterCount;
}

void ExiPrimitiveReader::readHit(bool local, uint32_t* characters, size_t capacity, size_t* count, unsigned partition)
{
    const size_t size = local ? m_strings.localSize(partition) : m_strings.globalSize();
    const uint64_t index = m_bits.readBits(exiBitWidth(size));
    if (!m_bits.ok())
        return;
    // Five entries need 3 bits, which leaves 5 to 7 to refuse. An empty table reads 0 bits, and
    // the resulting index 0 fails here too.
    if (index >= size) {
        m_bits.fail(EXI_VALUE_OUT_OF_RANGE);
        return;
    }
    const ExiStringTable::Entry& entry = local ? m_strings.local(partition, size_t(index)) : m_strings.global(size_t(index));
    if (entry.count > capacity) {
        m_bits.fail(EXI_OUT_OF_BOUNDS);
        return;
    }
    for (size_t i = 0; i < entry.count; ++i)
        characters[i] = entry.characters[i];
    *count = entry.count;
}

void ExiPrimitiveReader::readBinary(uint8_t* bytes, size_t capacity, size_t* count)
{
    *count = 0;
    const uint64_t length = readUnsigned();
    if (!m_bits.ok())
        return;
    if (length > capacity) {
        m_bits.fail(EXI_OUT_OF_BOUNDS);
        return;
    }
    for (size_t i = 0; i < length && m_bits.ok(); ++i)
        bytes[i] = uint8_t(m_bits.readBits(8));
    if (m_bits.ok())
        *count = size_t(length);
}
