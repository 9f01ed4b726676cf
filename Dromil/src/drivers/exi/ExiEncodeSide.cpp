/*
 * Turns each member that is present into the event code its state gives, then advances the state;
 * an absent optional member writes nothing and leaves the state alone.
 */
#include "drivers/exi/ExiEncodeSide.h"

bool ExiEncodeSide::Sequence::write(size_t particle, unsigned alternative)
{
    if (!m_out.ok())
        return false;
    const int code = m_state.codeOf({particle, alternative});
    if (code < 0) {
        m_out.fail(EXI_BAD_DOCUMENT);
        return false;
    }
    // Must precede take(), as the width belongs to the state being left: 3 productions need 2
    // bits, 4 need 3.
    m_out.writeEventCode(exiBitWidth(m_state.productionCount() + 1), unsigned(code));
    if (particle < m_state.particleCount())
        m_state.take(particle);
    return m_out.ok();
}

bool ExiEncodeSide::Sequence::required(size_t particle, unsigned alternative)
{
    return write(particle, alternative);
}

bool ExiEncodeSide::Sequence::optional(size_t particle, bool& isUsed, unsigned alternative)
{
    return isUsed && write(particle, alternative);
}

bool ExiEncodeSide::Sequence::choice(size_t particle, unsigned& alternative, bool& isUsed)
{
    return isUsed && write(particle, alternative);
}

void ExiEncodeSide::Sequence::end()
{
    write(m_state.particleCount(), 0);
}

void ExiEncodeSide::booleanValue(bool& value)
{
    out.startValue();
    out.writeBoolean(value);
    out.endElement();
}
