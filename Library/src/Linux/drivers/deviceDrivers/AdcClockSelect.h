#pragma once

#include <QtGlobal>

// The metrology converters' clock fields of the main-board FPGA designs:
// master clock source, line-frequency select and decimation, and the
// source and select for a line frequency and points per cycle (above 55 Hz
// counts as a 60 Hz line). Drivers inherit it so that the enumerators are
// named through them.
class AdcClockSelect
{
public:
    enum ADC_MClockSource : quint8 { clk_7_8 = 0, clk_15_7 = 1, clk_6_5 = 2, clk_13_11 = 3 };
    enum ADC_Dec_Sel : quint8 { dec_256 = 0, dec_64 = 1, dec_128 = 2, dec_256_2 = 3 };
    enum ADC_LF_Sel : quint8 { lf_60 = 0, lf_50 = 1 };

    static constexpr quint8 clockSourceShift = 2;
    static constexpr quint8 lineFrequencyBit = 4;

    static bool isSupportedPointsPerCycle(qint32 pointsPerCycle)
    {
        return pointsPerCycle == 256 || pointsPerCycle == 512;
    }
    static bool isSixtyHertzLine(double fundamentalFrequency) { return fundamentalFrequency > 55; }
    static ADC_MClockSource clockSource(double fundamentalFrequency, qint32 pointsPerCycle)
    {
        const bool fine = pointsPerCycle == 512;
        if (isSixtyHertzLine(fundamentalFrequency))
            return fine ? clk_15_7 : clk_7_8;
        return fine ? clk_13_11 : clk_6_5;
    }
    static ADC_LF_Sel lineFrequency(double fundamentalFrequency)
    {
        return isSixtyHertzLine(fundamentalFrequency) ? lf_60 : lf_50;
    }
};
