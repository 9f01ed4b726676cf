#pragma once

#include "Sim/SimConverterChannels.h"

// The simulated charger tester's converter channels and default metrology
// calibration: eight channels (VA, VB, VC, IA, IB, IC, VD, ID).
class SimDromilCalibration : public SimConverterChannels<SimDromilCalibration>
{
public:
    static constexpr int channels = 8;

    static bool isVoltage(int chan) { return chan < 3 || chan == 6; }
    static QVector<qint32> partners() { return {3, 4, 5, 0, 1, 2, 7, 6}; }
};
