#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"

// The arithmetic of the generator calibration: the empty calibration the
// generator runs while it is measured (channel types by synthesizer), and
// each driven channel's gain and phase correction from what the metrology
// averaged while the generator ran at a known number of DAC counts.
class WfgCalibrationFit
{
public:
    // Above this many DAC counts per volt or amp the output was not there:
    // the measurement saw noise, not the amplifier.
    static constexpr double maxEngUnits = 10000.0;

    static WfgCalibration emptyCalibration(const PazzikFixedConfig& fixedConfig, PazzikConfig::PZ_SYNTHESIZER_TYPES synthType);
    // The channels the calibration drives and measures.
    static QVector<int> measuredChannels(PazzikConfig::PZ_SYNTHESIZER_TYPES synthType);
    // The measured phase wrapped into [-180, 180) and negated.
    static double phaseCorrection(double measuredPhase);
    // Writes gains and phase corrections of the measured channels into cal;
    // an error, and cal untouched, when a channel's output was not measured.
    static ErrorCodeString apply(WfgCalibration& cal, PazzikConfig::PZ_SYNTHESIZER_TYPES synthType, double driveCounts,
                                 const MetTdResults& td, const MetFdResults& fd);
};
