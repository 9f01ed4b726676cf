#pragma once

#include <QtGlobal>

#include <cmath>

// The increment a main-board FPGA's standard-pulse generator adds to its
// 32-bit accumulator on every tick of its 15.728640 MHz clock (a pulse at
// each overflow), for the pulses one frequency-domain result asks for. The
// rounding residue is carried into the next increment, so the long-run
// count is exact although every increment is whole.
class StdOutIncrement
{
public:
    static constexpr double regSize = 4294967295.0; // full scale of the increment, 2^32 - 1
    static constexpr double fclk = 15728640;
    // The generator's clock ticks in one result (four cycles of a 1 Hz line).
    static constexpr double ticksPerFdAtOneHz = 62914560;

    quint32 next(double numPulses, double fundamentalFrequency);
    // The part of the ideal increment the last rounding dropped, -0.5 to 0.5.
    double residue() const { return extra; }

private:
    double extra = 0;
};

inline quint32 StdOutIncrement::next(double numPulses, double fundamentalFrequency)
{
    const double ticksPerFd = ticksPerFdAtOneHz / fundamentalFrequency;
    double ideal = numPulses * regSize / ticksPerFd + extra;
    // A result that is not a number must not poison every later increment.
    if (!std::isfinite(ideal))
        ideal = extra = 0;
    const double rounded = std::round(ideal);
    const quint32 whole = !(rounded > 0) ? 0u : rounded >= regSize ? quint32(regSize) : quint32(rounded);
    extra = std::fmod(ideal - double(whole), 1.0);
    return whole;
}
