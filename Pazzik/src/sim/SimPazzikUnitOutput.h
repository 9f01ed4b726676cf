#pragma once

#include <QString>

#include <array>

// A generator unit's amplifier output on its way to its station's sockets,
// two simulations in two processes: the unit writes the last whole cycle its
// amplifiers played (each channel, Va to Ic, in volts and amps at evenly
// spaced points, and the cycle's frequency) to a file under its root, and
// the station plays that cycle over and over until the file changes. The
// cycle starts on a whole cycle of the unit's core time, so a newer one
// carries on where the last one left off. The file is replaced whole
// (written beside it and renamed), so a reader never meets half a cycle.
class SimPazzikUnitOutput
{
public:
    static constexpr int channels = 6;
    static constexpr int points = 256;

    struct Cycle
    {
        double frequency = 0; // 0: no amplifier plays
        std::array<std::array<double, points>, channels> values{};

        bool playing() const { return frequency > 0; }
        // Each channel at `seconds`, the cycle repeated, straight between
        // two points.
        std::array<double, channels> at(double seconds) const;
    };

    static bool write(const QString& path, const Cycle& cycle);
    // False, and `cycle` silent, when the file is missing or not a cycle.
    static bool read(const QString& path, Cycle& cycle);
};
