#pragma once

#include "drivers/exi/ExiBitWidth.h"
#include "drivers/exi/ExiFixedTypes.h"
#include "drivers/exi/ExiParticle.h"
#include "drivers/exi/ExiPrimitiveWriter.h"
#include "drivers/exi/ExiSequenceState.h"

#include <cstddef>
#include <cstdint>

// The writing half of a grammar written once for both directions: a grammar
// class holds one function template per schema type, called with an
// ExiEncodeSide or an ExiDecodeSide (same members), e.g.
//
//   template <typename Side> void physicalValue(Side& io, PhysicalValueType& v)
//   {
//       static constexpr ExiParticle content[] = {exiRequired, exiOptional, exiRequired};
//       typename Side::Sequence s(io, content);
//       if (s.required(0)) io.rangedValue(v.Multiplier, -3, 3);
//       if (s.optional(1, v.Unit_isUsed)) io.enumerationValue(v.Unit, 10);
//       if (s.required(2)) io.integerValue(v.Value);
//       s.end();
//   }
//
// Here a present optional, a required element and each array item write the
// event code the state gives it; a missing required element or an array
// outside its bounds is EXI_BAD_DOCUMENT. The value members write a simple
// element's content (CH, the value, EE); attributeString writes an
// attribute's value alone. A string names its string-table partition: one
// number per element or attribute name (namespace and local name) that the
// grammar class gives.
class ExiEncodeSide
{
public:
    static constexpr bool decoding = false;

    explicit ExiEncodeSide(ExiPrimitiveWriter& writer) : out(writer) {}

    class Sequence
    {
    public:
        template <size_t N>
        Sequence(ExiEncodeSide& side, const ExiParticle (&particles)[N]) : m_out(side.out), m_state(particles, N) {}
        Sequence(ExiEncodeSide& side, const ExiParticle* particles, size_t count)
            : m_out(side.out), m_state(particles, count) {}

        bool required(size_t particle, unsigned alternative = 0);
        bool optional(size_t particle, bool& isUsed, unsigned alternative = 0);
        // An optional member of a substitution group: which one, if any.
        bool choice(size_t particle, unsigned& alternative, bool& isUsed);
        template <typename T, size_t N, typename Code>
        void repeated(size_t particle, ExiArray<T, N>& items, Code code);
        void end();

    private:
        bool write(size_t particle, unsigned alternative);

        ExiPrimitiveWriter& m_out;
        ExiSequenceState m_state;
    };

    bool ok() const { return out.ok(); }
    void fail(int code) { out.fail(code); }

    template <typename T> void unsignedValue(T& value);
    template <typename T> void integerValue(T& value);
    template <typename T> void rangedValue(T& value, int64_t minimum, int64_t maximum);
    void booleanValue(bool& value);
    template <typename E> void enumerationValue(E& value, unsigned literals);
    template <size_t N> void stringValue(ExiString<N>& text, unsigned partition);
    template <size_t N> void binaryValue(ExiBytes<N>& bytes);
    template <size_t N> void attributeString(ExiString<N>& text, unsigned partition);

    ExiPrimitiveWriter& out;
};

template <typename T, size_t N, typename Code>
void ExiEncodeSide::Sequence::repeated(size_t particle, ExiArray<T, N>& items, Code code)
{
    if (items.arrayLen > N) {
        m_out.fail(EXI_BAD_DOCUMENT);
        return;
    }
    for (size_t i = 0; i < items.arrayLen && m_out.ok(); ++i) {
        if (write(particle, 0))
            code(items.array[i]);
    }
}

template <typename T>
void ExiEncodeSide::unsignedValue(T& value)
{
    out.startValue();
    out.writeUnsigned(uint64_t(value));
    out.endElement();
}

template <typename T>
void ExiEncodeSide::integerValue(T& value)
{
    out.startValue();
    out.writeInteger(int64_t(value));
    out.endElement();
}

template <typename T>
void ExiEncodeSide::rangedValue(T& value, int64_t minimum, int64_t maximum)
{
    out.startValue();
    out.writeRanged(int64_t(value), minimum, maximum);
    out.endElement();
}

template <typename E>
void ExiEncodeSide::enumerationValue(E& value, unsigned literals)
{
    const uint64_t index = uint64_t(value);
    if (index >= literals) {
        out.fail(EXI_BAD_DOCUMENT);
        return;
    }
    out.startValue();
    out.writeNBitUnsigned(exiBitWidth(literals), index);
    out.endElement();
}

template <size_t N>
void ExiEncodeSide::stringValue(ExiString<N>& text, unsigned partition)
{
    out.startValue();
    attributeString(text, partition);
    out.endElement();
}

template <size_t N>
void ExiEncodeSide::attributeString(ExiString<N>& text, unsigned partition)
{
    if (text.charactersLen > N) {
        out.fail(EXI_BAD_DOCUMENT);
        return;
    }
    out.writeString(text.characters, text.charactersLen, partition);
}

template <size_t N>
void ExiEncodeSide::binaryValue(ExiBytes<N>& bytes)
{
    if (bytes.bytesLen > N) {
        out.fail(EXI_BAD_DOCUMENT);
        return;
    }
    out.startValue();
    out.writeBinary(bytes.bytes, bytes.bytesLen);
    out.endElement();
}
