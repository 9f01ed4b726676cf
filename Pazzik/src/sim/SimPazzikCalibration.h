#pragma once

#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Sim/SimConverterChannels.h"

#include <QString>

// The simulated meter test board's converter channels and default metrology
// calibration: six channels (voltages 0 to 2, currents 3 to 5). Likewise the
// generator's calibration: how many amplitude counts make a volt or an amp
// on each of the model's amplifiers (a bench has one voltage and one current
// amplifier, a generator unit six).
class SimPazzikCalibration : public SimConverterChannels<SimPazzikCalibration>
{
public:
    static constexpr int channels = 6;

    static bool isVoltage(int chan) { return chan < 3; }
    static QVector<qint32> partners() { return {3, 4, 5, 0, 1, 2}; }

    // 14-bit words still reach 273 V and 54 A.
    static constexpr double generatorCountsPerVolt = 60;
    static constexpr double generatorCountsPerAmp = 300;
    // model: the main-board FPGA's name; a station's generator is its unit's.
    static WfgCalibration generatorCalibration(const QString& model);
};
