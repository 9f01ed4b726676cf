#pragma once

#include "Sim/SimM4StatusFlags.h"

#include <QtGlobal>

// SimM4StatusFlags::levels for a simulator's stream of records, which come
// one after another: the rate's periods are worked out once per change and
// each period's place is counted on from the record before, instead of two
// roundings and two 64-bit divisions per record. Any other record (the
// first, a restarted stream, a new rate) is placed afresh, so the levels
// are the same as levels() gives. One owner calls it.
class SimM4StatusPulses
{
public:
    quint8 levels(qint64 streamIndex, double samplesPerSecondRate, double meterPulsePeriod)
    {
        const bool sameRates = placed && samplesPerSecondRate == rate && meterPulsePeriod == pulsePeriodSeconds;
        if (!sameRates) {
            rate = samplesPerSecondRate;
            pulsePeriodSeconds = meterPulsePeriod;
            samplesPerSecond = std::llround(rate);
            lastQuarterStart = samplesPerSecond * 3 / 4 - 1;
            pulsePeriod = qint64(meterPulsePeriod * 256) * std::llround(rate / 256);
        }
        if (sameRates && streamIndex == lastIndex + 1) {
            if (++secondAt == samplesPerSecond)
                secondAt = 0;
            if (++pulseAt == pulsePeriod)
                pulseAt = 0;
        } else {
            secondAt = samplesPerSecond > 0 ? streamIndex % samplesPerSecond : 0;
            pulseAt = pulsePeriod > 0 ? streamIndex % pulsePeriod : 0;
        }
        placed = true;
        lastIndex = streamIndex;
        quint8 out = 0;
        if (samplesPerSecond > 0 && secondAt > lastQuarterStart)
            out |= SimM4StatusFlags::secondFlag;
        if (pulsePeriod > 0 && pulseAt > lastQuarterStart)
            out |= SimM4StatusFlags::meterPulseFlag;
        return out;
    }

private:
    bool placed = false;
    double rate = 0;
    double pulsePeriodSeconds = 0;
    qint64 samplesPerSecond = 0;
    qint64 lastQuarterStart = 0;
    qint64 pulsePeriod = 0;
    qint64 lastIndex = 0;
    qint64 secondAt = 0; // streamIndex % samplesPerSecond
    qint64 pulseAt = 0;  // streamIndex % pulsePeriod
};
