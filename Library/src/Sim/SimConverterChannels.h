#pragma once

#include "Sim/SimConverterScale.h"

#include <QVector>

// A simulated unit's converter channels on SimConverterScale: Layout (the
// deriving class) gives `channels`, `isVoltage(chan)` and `partners()`, each
// voltage channel's current partner and back. The simulator turns volts and
// amps into counts with it, the unit's default calibration reads them back.
template<typename Layout>
class SimConverterChannels
{
public:
    static constexpr double voltsPerCount = SimConverterScale::voltsPerCount;
    static constexpr double ampsPerCount = SimConverterScale::ampsPerCount;

    static double unitsPerCount(int chan) { return SimConverterScale::unitsPerCount(Layout::isVoltage(chan)); }
    // The nearest count, clipped to the converter's range.
    static qint32 toCounts(double value, int chan)
    {
        return SimConverterScale::toCounts(value, Layout::isVoltage(chan));
    }
    static MetCalibration unitCalibration()
    {
        QVector<bool> voltage;
        for (int c = 0; c < Layout::channels; ++c)
            voltage << Layout::isVoltage(c);
        return SimConverterScale::unitCalibration(voltage, Layout::partners());
    }
};
