#pragma once

#include "drivers/exi/ExiBitWidth.h"
#include "drivers/exi/ExiFixedTypes.h"
#include "drivers/exi/ExiParticle.h"
#include "drivers/exi/ExiPrimitiveReader.h"
#include "drivers/exi/ExiSequenceState.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// The reading half of a grammar written once for both directions (see
// ExiEncodeSide for how a grammar class uses the two). Here each member
// reads the state's event code when the one read before has been used, and
// answers whether it is the member asked for: an optional one sets isUsed, an
// array fills items and arrayLen (EXI_OUT_OF_BOUNDS beyond its capacity). A
// member of a substitution group the document does not hold, or an event
// the grammar class did not ask for, is EXI_UNSUPPORTED. Values out of their
// field's type are EXI_VALUE_OUT_OF_RANGE.
class ExiDecodeSide
{
public:
    static constexpr bool decoding = true;

    explicit ExiDecodeSide(ExiPrimitiveReader& reader) : in(reader) {}

    class Sequence
    {
    public:
        template <size_t N>
        Sequence(ExiDecodeSide& side, const ExiParticle (&particles)[N]) : m_in(side.in), m_state(particles, N) {}
        Sequence(ExiDecodeSide& side, const ExiParticle* particles, size_t count)
            : m_in(side.in), m_state(particles, count) {}

        bool required(size_t particle, unsigned alternative = 0);
        bool optional(size_t particle, bool& isUsed, unsigned alternative = 0);
        bool choice(size_t particle, unsigned& alternative, bool& isUsed);
        template <typename T, size_t N, typename Code>
        void repeated(size_t particle, ExiArray<T, N>& items, Code code);
        void end();

    private:
        // The next event, read when none is pending; particle count + 1
        // (nothing) after an error.
        const ExiSequenceState::Event& next();
        bool takeIf(size_t particle, unsigned alternative);

        ExiPrimitiveReader& m_in;
        ExiSequenceState m_state;
        ExiSequenceState::Event m_next;
        bool m_pending = false;
    };

    bool ok() const { return in.ok(); }
    void fail(int code) { in.fail(code); }

    template <typename T> void unsignedValue(T& value);
    template <typename T> void integerValue(T& value);
    template <typename T> void rangedValue(T& value, int64_t minimum, int64_t maximum);
    void booleanValue(bool& value);
    template <typename E> void enumerationValue(E& value, unsigned literals);
    template <size_t N> void stringValue(ExiString<N>& text, unsigned partition);
    template <size_t N> void binaryValue(ExiBytes<N>& bytes);
    template <size_t N> void attributeString(ExiString<N>& text, unsigned partition);

    ExiPrimitiveReader& in;
};

template <typename T, size_t N, typename Code>
void ExiDecodeSide::Sequence::repeated(size_t particle, ExiArray<T, N>& items, Code code)
{
    items.arrayLen = 0;
    while (m_in.ok() && next().particle == particle) {
        if (items.arrayLen == N) {
            m_in.fail(EXI_OUT_OF_BOUNDS);
            return;
        }
        if (!takeIf(particle, 0))
            return;
        code(items.array[items.arrayLen++]);
    }
}

template <typename T>
void ExiDecodeSide::unsignedValue(T& value)
{
    in.startValue();
    const uint64_t read = in.readUnsigned();
    if (read > uint64_t(std::numeric_limits<T>::max()))
        in.fail(EXI_VALUE_OUT_OF_RANGE);
    value = T(read);
    in.endElement();
}

template <typename T>
void ExiDecodeSide::integerValue(T& value)
{
    in.startValue();
    const int64_t read = in.readInteger();
    if (read < int64_t(std::numeric_limits<T>::min()) || read > int64_t(std::numeric_limits<T>::max()))
        in.fail(EXI_VALUE_OUT_OF_RANGE);
    value = T(read);
    in.endElement();
}

template <typename T>
void ExiDecodeSide::rangedValue(T& value, int64_t minimum, int64_t maximum)
{
    in.startValue();
    value = T(in.readRanged(minimum, maximum));
    in.endElement();
}

template <typename E>
void ExiDecodeSide::enumerationValue(E& value, unsigned literals)
{
    in.startValue();
    value = E(in.readEnumeration(exiBitWidth(literals), literals));
    in.endElement();
}

template <size_t N>
void ExiDecodeSide::stringValue(ExiString<N>& text, unsigned partition)
{
    in.startValue();
    attributeString(text, partition);
    in.endElement();
}

template <size_t N>
void ExiDecodeSide::attributeString(ExiString<N>& text, unsigned partition)
{
    size_t count = 0;
    in.readString(text.characters, N, &count, partition);
    text.charactersLen = uint16_t(count);
}

template <size_t N>
void ExiDecodeSide::binaryValue(ExiBytes<N>& bytes)
{
    in.startValue();
    size_t count = 0;
    in.readBinary(bytes.bytes, N, &count);
    bytes.bytesLen = uint16_t(count);
    in.endElement();
}
