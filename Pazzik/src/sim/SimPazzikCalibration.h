#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Sim/SimConverterScale.h"
#include "Common/structs/WfgCalibration_1_0_0.h"

#include <QString>

// The simulated meter test board's default metrology calibration: what one
// converter count is worth on its six channels (voltages 0 to 2, currents 3
// to 5). The companion core turns the source's volts and amps into counts
// with it, the engine reads them back with it. Likewise the generator's:
// how many amplitude counts make a volt or an amp on each of the model's
// amplifiers (a bench has one voltage and one current amplifier, a
// generator unit six).
class SimPazzikCalibration
{
public:
    static constexpr int channels = 6;
    static constexpr double voltsPerCount = SimConverterScale::voltsPerCount;
    static constexpr double ampsPerCount = SimConverterScale::ampsPerCount;

    static bool isVoltage(int chan) { return chan < 3; }
    static double unitsPerCount(int chan) { return SimConverterScale::unitsPerCount(isVoltage(chan)); }
    // The nearest count, clipped to the converter's range.
    static qint32 toCounts(double value, int chan) { return SimConverterScale::toCounts(value, isVoltage(chan)); }
    static MetCalibration unitCalibration();

    // 14-bit words still reach 273 V and 54 A.
    static constexpr double generatorCountsPerVolt = 60;
    static constexpr double generatorCountsPerAmp = 300;
    // model: the main-board FPGA's name; a station's generator is its unit's.
    static WfgCalibration generatorCalibration(const QString& model);
};
