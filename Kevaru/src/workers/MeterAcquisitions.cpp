/*
 * Builds the acquisition requests for a meter test and for the admittance tone, starting from a
 * default request and setting the power pairs, the length and the line frequency from the
 * arguments.
 */
#include "workers/MeterAcquisitions.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"

MetAcquire MeterAcquisitions::forMeter(qint32 meterForm, bool v2ToVbFor5sAnd45s, bool probesAsCurrents,
                                       double defaultFrequency, qint32 pulses, qint32 seconds)
{
    MetAcquire acquire;
    const MeterFormInfo form(static_cast<unsigned char>(meterForm));
    for (int pair = 0; pair < 3; ++pair)
        acquire.powerPair[pair] = form.powerPair(pair);
    if (v2ToVbFor5sAnd45s && (meterForm == 5 || meterForm == 45)) {
        acquire.powerPair[0].v2 = 1;
        acquire.powerPair[2].v2 = 1;
    }
    if (probesAsCurrents && meterForm == 3) {
        // The probe inputs lie three channels above the currents, so an i1 of 4 becomes 7. The
        // pair is enabled as well, whatever the form's own table says.
        for (MetPowerPair& pair : acquire.powerPair) {
            if (pair.i1 >= 3 && pair.i1 <= 5) {
                pair.ena = true;
                pair.i1 += 3;
            }
        }
    }
    acquire.seconds = seconds;
    acquire.pulses = pulses;
    // A stored configuration from before the check may hold a frequency the
    // converters cannot be clocked for; the line's usual 60 Hz stands in.
    acquire.fundamentalFrequency = defaultFrequency == 50.0 || defaultFrequency == 60.0 ? defaultFrequency : 60.0;
    return acquire;
}

MetAcquire MeterAcquisitions::forAdmittance(qint32 phase, qint32 seconds)
{
    MetAcquire acquire;
    acquire.seconds = seconds;
    acquire.pulses = 0;
    acquire.fundamentalFrequency = 60.0;
    // Phases 0 to 2 select channels 3 to 5. The pulse count is zero here, so the request's length
    // is given in seconds alone.
    acquire.powerPair[0] = MetPowerPair(true, 9, NA, qint8(phase + 3), NA, 1.0);
    return acquire;
}
