#pragma once

#include "drivers/exi/ExiParticle.h"

#include <cstddef>

// Where a schema-informed grammar stands inside one complex type's content
// and which events it may take next, in event code order: the current
// particle again (when it may repeat), then each following particle up to
// and including the first required one, then EE when everything after the
// current particle is optional. The strict-off escape to the second level
// comes after these; productionCount() does not count it.
class ExiSequenceState
{
public:
    struct Event
    {
        size_t particle = 0;   // the particle count for EE
        unsigned alternative = 0;
    };

    ExiSequenceState(const ExiParticle* particles, size_t count);

    unsigned productionCount() const;
    // The event behind a code below productionCount().
    Event eventAt(unsigned code) const;
    // The code of an event, or -1 when the state does not offer it.
    int codeOf(const Event& event) const;
    // Records that the element (or attribute) of `particle` was taken.
    void take(size_t particle);

    size_t particleCount() const { return m_count; }

private:
    template <typename Visit> void forEachEvent(Visit visit) const;

    const ExiParticle* m_particles;
    size_t m_count;
    size_t m_index = 0;
    unsigned m_occurrences = 0;
};
