#pragma once

#include "Common/structs/MetAcquire.h"

// The acquisitions the field tester asks of its metrology engine: the
// meter's power pairs by its form, counted in pulses or seconds, and the
// admittance tone's on one phase.
class MeterAcquisitions
{
public:
    MeterAcquisitions() = delete;

    // v2ToVbFor5sAnd45s: forms 5S and 45S measure their first and third
    // pairs against Vb; probesAsCurrents: form 3S reads its currents on the
    // probe inputs.
    static MetAcquire forMeter(qint32 meterForm, bool v2ToVbFor5sAnd45s, bool probesAsCurrents,
                               double defaultFrequency, qint32 pulses, qint32 seconds);
    static MetAcquire forAdmittance(qint32 phase, qint32 seconds);
};
