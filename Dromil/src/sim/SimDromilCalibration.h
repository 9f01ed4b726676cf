#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Sim/SimConverterScale.h"

// The simulated charger tester's default metrology calibration: what one
// converter count is worth on each of its eight channels (VA, VB, VC, IA, IB,
// IC, VD, ID). The simulator turns the charger's volts and amps into counts
// with it, the engine reads them back with it.
class SimDromilCalibration
{
public:
    static constexpr int channels = 8;
    static constexpr double voltsPerCount = SimConverterScale::voltsPerCount;
    static constexpr double ampsPerCount = SimConverterScale::ampsPerCount;

    static bool isVoltage(int chan) { return chan < 3 || chan == 6; }
    static double unitsPerCount(int chan) { return SimConverterScale::unitsPerCount(isVoltage(chan)); }
    // The nearest count, clipped to the converter's range.
    static qint32 toCounts(double value, int chan) { return SimConverterScale::toCounts(value, isVoltage(chan)); }
    static MetCalibration unitCalibration();
};
