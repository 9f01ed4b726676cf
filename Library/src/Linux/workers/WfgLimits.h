#pragma once

// What a generator set-up may ask for: frequency in Hz, voltages in V RMS and
// currents in A RMS. Fixed at construction.
struct WfgLimits
{
    double minFreq = 45.0;
    double maxFreq = 65.0;
    double minVoltage = 30.0;
    double maxVoltage = 350.0;
    double minCurrent = 0.01;
    double maxCurrent = 5.0;
};
