#pragma once

#include "sim/SimPazzikFifoPlayer.h"
#include "sim/SimPazzikScenario.h"

#include <array>
#include <random>

// The meter test board's generator amplifiers and the circuit they feed:
// each channel turns its DAC output into volts or amps at the unit's default
// generator calibration, with the scenario's gain and phase error and noise,
// while its enable line is high (a bench's parallel current channels play
// through its one current amplifier, so its line). A voltage on a series tap is 1.1 times
// higher; a current runs through the meter as its socket module says: as
// it is, inverted, around it on a path, or nowhere (open loop). The
// reference measures the loop's current. Used on the companion core's
// thread only.
class SimPazzikAmplifiers
{
public:
    static constexpr int channels = SimPazzikFifoPlayer::channels;
    static constexpr int phases = SimPazzikScenario::phases;
    static constexpr double seriesTapGain = 1.1;

    // What the unit's lines and boards say, read now and then.
    struct Switches
    {
        std::array<bool, channels> enabled{};
        std::array<bool, phases> seriesTap{};
        std::array<quint8, phases> currentMode{}; // the first socket module's
        std::array<bool, phases> loopOpen{};      // some module leaves the phase's loop open
    };

    struct Output
    {
        std::array<double, phases> volts{};
        std::array<double, phases> loopAmps{};
        std::array<double, phases> meterAmps{};
    };

    explicit SimPazzikAmplifiers(const SimPazzikScenario& scenario);

    void setScenario(const SimPazzikScenario& scenario);
    void setSwitches(const Switches& now) { switches = now; }
    // The loop of every current amplifier is broken.
    void setOpenLoop(bool on) { openLoop = on; }

    // True while some amplifier is on and the FIFO plays at `cyclesPerSecond`.
    bool driving(double cyclesPerSecond) const;
    Output at(const SimPazzikFifoPlayer& fifo, double cyclesPerSecond, double t);
    // Each amplifier's own output at t (volts or amps), before the taps and
    // the sockets: what a generator unit hands its station.
    std::array<double, channels> played(const SimPazzikFifoPlayer& fifo, double cyclesPerSecond, double t);
    // Amplifier outputs through the taps, the loops and the socket modules
    // of the unit that holds the sockets.
    Output wired(const std::array<double, channels>& amplified) const;

private:
    double channelValue(const SimPazzikFifoPlayer& fifo, int chan, double cyclesPerSecond, double t);

    SimPazzikScenario site;
    std::array<double, channels> countsPerUnit{};
    std::array<int, channels> enabledBy{{0, 1, 2, 3, 4, 5}};
    Switches switches;
    bool openLoop = false;
    std::mt19937 noiseSource{20240611u};
    std::normal_distribution<double> noise{0.0, 1.0};
};
