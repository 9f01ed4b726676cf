#pragma once

#include <QtGlobal>

#include <cmath>

// The status inputs a companion-core simulator plays for a bench without a
// meter: a one-second pulse (input 3) and a meter pulse of a given period
// (input 0), each high for the last quarter of its period, counted in
// samples of the line the converters are clocked for (256 a cycle).
namespace SimM4StatusFlags {
constexpr quint8 meterPulseFlag = 1u << 0;
constexpr quint8 secondFlag = 1u << 3;

inline quint8 levels(qint64 streamIndex, double samplesPerSecondRate, double meterPulsePeriod)
{
    const qint64 samplesPerSecond = std::llround(samplesPerSecondRate);
    const qint64 lineHz = std::llround(samplesPerSecondRate / 256);
    const qint64 lastQuarterStart = samplesPerSecond * 3 / 4 - 1;
    // A pulse period shorter than one sample's worth gives no pulses at all.
    const qint64 pulsePeriod = qint64(meterPulsePeriod * 256) * lineHz;
    quint8 out = 0;
    if (samplesPerSecond > 0 && streamIndex % samplesPerSecond > lastQuarterStart)
        out |= secondFlag;
    if (pulsePeriod > 0 && streamIndex % pulsePeriod > lastQuarterStart)
        out |= meterPulseFlag;
    return out;
}
}
