#pragma once

#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Sim/SimAdcSampleSource.h"

// The channel layout the engine tests use: voltages on 0 to 2, currents on 3
// to 5, a probe on 6, the rest unused; every channel reads one microunit per
// count, and the sample source is scaled to match.
namespace MetTestSetup {
constexpr double unitsPerCount = 1e-6;
constexpr int channels = 10;

inline MetCalibration calibration(bool meteringPhasors = false)
{
    MetCalibration cal;
    cal.meteringPhasors = meteringPhasors;
    cal.chan.resize(channels);
    for (int c = 0; c < channels; ++c) {
        MetCalibration::MetChanCalibration& chan = cal.chan[c];
        chan.chanType = c < 3   ? MetCalibration::MetVoltageChannel
                        : c < 6 ? MetCalibration::MetCurrentChannel
                        : c == 6 ? MetCalibration::MetProbeChannel
                                 : MetCalibration::MetUnknownChannel;
        chan.engCoef[1] = unitsPerCount;
        chan.calPtsChan = c;
        chan._chanIndex = c;
    }
    return cal;
}

inline SimAdcSampleSource::Channel sine(double rms, double phaseDegrees = 0, double dc = 0)
{
    SimAdcSampleSource::Channel channel;
    channel.unitsPerCount = unitsPerCount;
    channel.dc = dc;
    channel.harmonics.append({1, rms, phaseDegrees});
    return channel;
}

// Pair 0 measures voltage 0 against current 3, referred to channel 0.
inline MetAcquire acquire(double frequency = 60)
{
    MetAcquire request;
    request.fundamentalFrequency = frequency;
    request.powerPair[0] = MetPowerPair(true, 0, NA, 3, NA, 1.0);
    request.referenceChannel = 0;
    request.referencePowPair = 0;
    request.useMeteringPhasors = false;
    return request;
}
}
