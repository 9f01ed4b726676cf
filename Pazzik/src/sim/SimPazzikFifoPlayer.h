#pragma once

#include "Linux/structs/M4Shared.h"

#include <array>
#include <vector>

// The companion core playing the generator's FIFO on the meter test board:
// a frame of six words every 1 / rate seconds (rate = 157286400 / the
// FPGA's divider, 512 frames a cycle), decoded by the word size Linux wrote
// (address bits above the data bits), with the read index published with
// release ordering once a frame is read. Plays only while Linux has enabled
// the generator and laid out a ring it can play. What the DACs put out is
// kept for the last frames with the core time each one sounded, so that the
// amplifiers can be followed between two of them. Not thread-safe: the
// companion core steps it under its lock.
class SimPazzikFifoPlayer
{
public:
    static constexpr int channels = 6;
    static constexpr int historyFrames = 2048;
    static constexpr int framesPerCycle = 512;

    explicit SimPazzikFifoPlayer(M4Shared* shared);

    // Frames a second; 0 stops the clock.
    void setFrameRate(double framesPerSecond);
    // Moves the core time on to `ns` and plays the frames due by then.
    void advanceToNs(qint64 ns);
    void advanceNs(qint64 ns) { advanceToNs(clockNs + ns); }
    // The read index stands still, as a core that stopped feeding the DACs:
    // they hold their last value.
    void setFrozen(bool on) { frozen = on; }

    qint64 framesPlayed() const { return played; }
    // The latest amplitude code and data point (data minus the zero offset)
    // of a channel.
    quint32 amplitude(int chan) const { return latest().amplitudes[size_t(chan)]; }
    qint32 dataPoint(int chan) const { return latest().points[size_t(chan)]; }
    // Each channel's DAC output at core time t (seconds), in amplitude
    // counts: the amplitude code times the data point over full scale,
    // interpolated between the frames around t; 0 before the first frame.
    std::array<double, channels> dacCounts(double t) const;

private:
    // A played frame as the DACs hold it; its output in counts is worked
    // out only when the amplifiers ask (most frames drive none).
    struct Frame
    {
        double t = 0;
        std::array<quint32, channels> amplitudes{};
        std::array<qint32, channels> points{};
        qint32 offset = 0;
    };
    static double counts(const Frame& frame, int chan);
    static std::array<double, channels> counts(const Frame& frame);

    // The frame played last; all zero before the first (the slot the first
    // frame follows has never been written).
    const Frame& latest() const { return history[size_t((played + historyFrames - 1) % historyFrames)]; }
    bool playable(quint32& wordSize, quint32& ringSize) const;
    void playFrame(quint32 wordSize, quint32 ringSize, double t);

    M4Shared* shared;
    double rate = 0;
    double due = 0; // frames owed to the time passed
    qint64 clockNs = 0;
    bool frozen = false;
    qint64 played = 0;
    std::vector<Frame> history;
};
