#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"

#include <QVector>

#include <algorithm>
#include <cmath>

// What one count of a simulated unit's 24-bit converter is worth: 1.25e-4 V
// or 4e-5 A (1048 V and 335 A peak). The simulator turns volts and amps into
// counts with it, the unit's default calibration reads them back with it.
class SimConverterScale
{
public:
    SimConverterScale() = delete;

    static constexpr double voltsPerCount = 1.25e-4;
    static constexpr double ampsPerCount = 4e-5;

    // Their exact reciprocals: a multiplication per channel and sample.
    static constexpr double countsPerVolt = 8000;
    static constexpr double countsPerAmp = 25000;

    static double unitsPerCount(bool voltage) { return voltage ? voltsPerCount : ampsPerCount; }
    // The nearest count (half away from zero), clipped to the converter's
    // range; rounded in place, not by a library call per channel and sample.
    static qint32 toCounts(double value, bool voltage)
    {
        const double counts = value * (voltage ? countsPerVolt : countsPerAmp);
        if (!(counts < 8388607.5))
            return 8388607;
        if (counts <= -8388608.5)
            return -8388608;
        const qint32 whole = qint32(counts);
        const double fraction = counts - whole; // exact: both lie within a factor of two
        // Compared without a branch: the fraction's side is a coin toss per sample.
        return whole + qint32(fraction >= 0.5) - qint32(fraction <= -0.5);
    }
    // The calibration a simulated unit ships with: channel c measures volts
    // where voltage[c], and takes the calibration points of channel partner[c].
    static MetCalibration unitCalibration(const QVector<bool>& voltage, const QVector<qint32>& partner);
};
