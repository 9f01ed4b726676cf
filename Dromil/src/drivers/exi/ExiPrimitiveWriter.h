#pragma once

#include "drivers/exi/ExiBitWriter.h"
#include "drivers/exi/ExiStringTable.h"

#include <cstddef>
#include <cstdint>

// The EXI value encodings of a schema-informed, bit-packed stream, written
// through an ExiBitWriter. A grammar class writes one message as a walk over
// its schema's grammar states:
//   - writeHeader() once (0x80: no options, final version 1);
//   - in every state the event it takes, writeEventCode(width, code), where
//     width holds the state's first-level productions plus, with strict off,
//     the escape to the second level (so a state with n productions uses
//     bitWidth(n + 1) bits);
//   - a simple-typed element: startValue() (its CH), the value, endElement();
//   - the value by its schema type: writeNBitUnsigned for enumerations (the
//     literal's index), writeRanged for integers of a small bounded range,
//     writeUnsigned / writeInteger for the unbounded ones, writeBoolean,
//     writeString (a string-table hit when the value was met before; the
//     grammar class numbers each element or attribute name that carries a
//     string: its local partition), writeBinary for hexBinary.
// Errors are sticky (see ExiBitWriter): check error() after the message.
class ExiPrimitiveWriter
{
public:
    ExiPrimitiveWriter(uint8_t* buffer, size_t capacity, size_t startByte = 0);

    void writeHeader();
    void writeEventCode(unsigned width, unsigned code);
    void writeNBitUnsigned(unsigned width, uint64_t value);
    void writeUnsigned(uint64_t value);
    void writeInteger(int64_t value);
    void writeBoolean(bool value);
    // value in [minimum, maximum], sent as its offset from minimum.
    void writeRanged(int64_t value, int64_t minimum, int64_t maximum);
    // The characters must stay where they are until the stream is written:
    // the string table points at them.
    void writeString(const uint32_t* characters, size_t count, unsigned partition);
    void writeBinary(const uint8_t* bytes, size_t count);

    void startValue() { writeEventCode(1, 0); }
    void endElement() { writeEventCode(1, 0); }

    // Marks the document as one its schema does not allow.
    void fail(int code) { m_bits.fail(code); }
    int error() const { return m_bits.error(); }
    bool ok() const { return m_bits.ok(); }
    size_t bytePosition() const { return m_bits.bytePosition(); }

private:
    ExiBitWriter m_bits;
    ExiStringTable m_strings;
};
