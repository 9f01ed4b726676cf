/*
 * Matches the events in the stream against the members a grammar class asks for. One event is held
 * until a member claims it, so asking for several absent optional members reads only one code.
 * Claiming it advances the state first, because the next code's width depends on the state's
 * production count.
 */
#include "drivers/exi/ExiDecodeSide.h"

const ExiSequenceState::Event& ExiDecodeSide::Sequence::next()
{
    if (!m_pending) {
        const unsigned productions = m_state.productionCount();
        const unsigned code = m_in.readEventCode(exiBitWidth(productions + 1), productions);
        // With 3 particles an error gives particle 4, which matches neither a member (0 to 2) nor
        // the end (3).
        m_next = m_in.ok() ? m_state.eventAt(code) : ExiSequenceState::Event{m_state.particleCount() + 1, 0};
        m_pending = true;
    }
    return m_next;
}

bool ExiDecodeSide::Sequence::takeIf(size_t particle, unsigned alternative)
{
    const ExiSequenceState::Event& event = next();
    if (event.particle != particle)
        return false;
    if (event.alternative != alternative) {
        m_in.fail(EXI_UNSUPPORTED);
        return false;
    }
    m_state.take(particle);
    m_pending = false;
    return m_in.ok();
}

bool ExiDecodeSide::Sequence::required(size_t particle, unsigned alternative)
{
    if (takeIf(particle, alternative))
        return true;
    // The reader keeps its first error, so a failure already set by takeIf() is not replaced here.
    m_in.fail(EXI_UNSUPPORTED);
    return false;
}

bool ExiDecodeSide::Sequence::optional(size_t particle, bool& isUsed, unsigned alternative)
{
    isUsed = takeIf(particle, alternative);
    return isUsed;
}

bool ExiDecodeSide::Sequence::choice(size_t particle, unsigned& alternative, bool& isUsed)
{
    isUsed = false;
    const ExiSequenceState::Event& event = next();
    if (event.particle != particle)
        return false;
    alternative = event.alternative;
    isUsed = takeIf(particle, alternative);
    return isUsed;
}

void ExiDecodeSide::Sequence::end()
{
    if (next().particle != m_state.particleCount())
        m_in.fail(EXI_UNSUPPORTED);
    m_pending = false;
}

void ExiDecodeSide::booleanValue(bool& value)
{
    in.startValue();
    value = in.readBoolean();
    in.endElement();
}
