#pragma once

#include "Linux/structs/M4Shared.h"

#include <array>

// The companion core playing the generator's FIFO on the meter test board:
// a frame of six words every 1 / rate seconds (rate = 157286400 / the
// FPGA's divider, 512 frames a cycle), decoded by the word size Linux wrote
// (address bits above the data bits), with the read index published with
// release ordering once a frame is read. Plays only while Linux has enabled
// the generator and laid out a ring it can play. Not thread-safe: the
// companion core steps it under its lock.
class SimPazzikFifoPlayer
{
public:
    static constexpr int channels = 6;

    explicit SimPazzikFifoPlayer(M4Shared* shared) : shared(shared) {}

    // Frames a second; 0 stops the clock.
    void setFrameRate(double framesPerSecond);
    void advanceNs(qint64 ns);
    // The read index stands still, as a core that stopped feeding the DACs.
    void setFrozen(bool on) { frozen = on; }

    qint64 framesPlayed() const { return played; }
    // The latest amplitude code and data point (data minus the zero offset)
    // of a channel.
    quint32 amplitude(int chan) const { return amplitudes[size_t(chan)]; }
    qint32 dataPoint(int chan) const { return points[size_t(chan)]; }

private:
    bool playable(quint32& wordSize, quint32& ringSize) const;
    void playFrame(quint32 wordSize, quint32 ringSize);

    M4Shared* shared;
    double rate = 0;
    double due = 0; // frames owed to the time passed
    bool frozen = false;
    qint64 played = 0;
    std::array<quint32, channels> amplitudes{};
    std::array<qint32, channels> points{};
};
