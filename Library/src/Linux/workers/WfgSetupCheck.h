#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/workers/WfgLimits.h"

// Whether a generator can play a set-up: frequency, each channel's waveform,
// sign and limits by the channel's calibrated kind, parallel-current channels
// matching their primaries, and the largest amplitude code. The first failure
// is returned.
class WfgSetupCheck
{
public:
    WfgSetupCheck() = delete;

    static ErrorCodeString verify(const WfgSetup& cdefs, const WfgCalibration& cal, const WfgLimits& limits,
                                  quint32 dataPointMask);

private:
    static ErrorCodeString checkChannel(const WfgSetup& setup, int chan, const WfgCalibration& cal,
                                        const WfgLimits& limits, quint32 dataPointMask);
};
