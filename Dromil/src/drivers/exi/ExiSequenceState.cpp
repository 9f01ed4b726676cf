/*
 * Lists the events a content model may take next in one fixed walk, and answers the count, the
 * event behind a code and the code of an event by repeating that walk, so the three agree. take()
 * moves the position from which the next walk starts, so it has to follow each event coded.
 */
#include "drivers/exi/ExiSequenceState.h"

ExiSequenceState::ExiSequenceState(const ExiParticle* particles, size_t count)
    : m_particles(particles), m_count(count)
{
}

// Calls visit(particle, alternative) for each event of the state in code
// order, EE last as (count, 0); stops when visit returns true.
template <typename Visit>
void ExiSequenceState::forEachEvent(Visit visit) const
{
    size_t next = m_index;
    if (m_index < m_count) {
        const ExiParticle& current = m_particles[m_index];
        if (m_occurrences < current.maxOccurs) {
            for (unsigned a = 0; a < current.alternatives; ++a) {
                if (visit(m_index, a))
                    return;
            }
        }
        // Below its minimum the current particle has to come again, so nothing after it is
        // offered.
        if (m_occurrences < current.minOccurs)
            return;
        next = m_index + 1;
    }
    // With a required, an optional and a required particle of one alternative each, and particle 0
    // taken once, particle 1 gets code 0, particle 2 code 1, and EE is not reached.
    for (size_t p = next; p < m_count; ++p) {
        for (unsigned a = 0; a < m_particles[p].alternatives; ++a) {
            if (visit(p, a))
                return;
        }
        if (m_particles[p].minOccurs > 0)
            return;
    }
    visit(m_count, 0);
}

unsigned ExiSequenceState::productionCount() const
{
    unsigned count = 0;
    forEachEvent([&count](size_t, unsigned) {
        ++count;
        return false;
    });
    return count;
}

ExiSequenceState::Event ExiSequenceState::eventAt(unsigned code) const
{
    // A code that no event has yields EE.
    Event found{m_count, 0};
    unsigned at = 0;
    forEachEvent([&](size_t particle, unsigned alternative) {
        if (at++ != code)
            return false;
        found = Event{particle, alternative};
        return true;
    });
    return found;
}

int ExiSequenceState::codeOf(const Event& event) const
{
    int code = -1;
    int at = 0;
    forEachEvent([&](size_t particle, unsigned alternative) {
        if (particle == event.particle && alternative == event.alternative) {
            code = at;
            return true;
        }
        ++at;
        return false;
    });
    return code;
}

void ExiSequenceState::take(size_t particle)
{
    if (particle == m_index) {
        ++m_occurrences;
    } else {
        m_index = particle;
        m_occurrences = 1;
    }
}
