#pragma once

#include "drivers/exi/ExiBitReader.h"
#include "drivers/exi/ExiStringTable.h"

#include <cstddef>
#include <cstdint>

// The EXI value decodings of a schema-informed, bit-packed stream, read
// through an ExiBitReader; the mirror of ExiPrimitiveWriter. A grammar class
// reads, in every state, readEventCode(width, productions): a code equal to
// the count of first-level productions is the strict-off escape to the
// second level (xsi:type, untyped content...), which this codec does not
// decode (EXI_UNSUPPORTED); a larger one is EXI_UNKNOWN_EVENT. Every count
// and length read is checked against the caller's capacity before anything
// is stored. Errors are sticky (see ExiBitReader): after one, reads return 0,
// so check error() before the document is used and inside long loops.
class ExiPrimitiveReader
{
public:
    ExiPrimitiveReader(const uint8_t* buffer, size_t length, size_t startByte = 0);

    void readHeader();
    unsigned readEventCode(unsigned width, unsigned productions);
    uint64_t readNBitUnsigned(unsigned width);
    // An enumeration's index, which must be below `literals`.
    unsigned readEnumeration(unsigned width, unsigned literals);
    uint64_t readUnsigned();
    int64_t readInteger();
    bool readBoolean();
    int64_t readRanged(int64_t minimum, int64_t maximum);
    // Characters as code points into at most `capacity` places, which must
    // stay until the stream is read (the string table points at them); a
    // hit copies the value met before. `partition` as for writeString.
    void readString(uint32_t* characters, size_t capacity, size_t* count, unsigned partition);
    void readBinary(uint8_t* bytes, size_t capacity, size_t* count);

    void startValue() { readEventCode(1, 1); }
    void endElement() { readEventCode(1, 1); }

    void fail(int code) { m_bits.fail(code); }
    int error() const { return m_bits.error(); }
    bool ok() const { return m_bits.ok(); }
    size_t bytePosition() const { return m_bits.bytePosition(); }

private:
    void readHit(bool local, uint32_t* characters, size_t capacity, size_t* count, unsigned partition);

    ExiBitReader m_bits;
    ExiStringTable m_strings;
};
