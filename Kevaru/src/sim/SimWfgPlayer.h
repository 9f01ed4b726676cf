#pragma once

#include "sim/SimWfgSignal.h"
#include "structs/M4Shared.h"

#include <array>
#include <vector>

class SimBoardSnapshot;

// The companion core playing the generator's FIFO: a frame of six words
// every 1 / (512 f) seconds, f from the CT board FPGA's DAC clock divider
// (157286400 / (512 x divider)), or, with the line lock on, the site's own
// frequency with each cycle of the ring starting at phase A's rising zero
// crossing. It fetches a frame a little before it sounds, decodes amplitude
// and data words per channel, and publishes its read index with release
// ordering once the words are read. The DAC output between frames is
// interpolated, as the output filter smooths it. Plays only while the DACs
// are enabled and Linux has enabled the generator in the shared memory.
// Not thread-safe: the companion core steps it under its lock.
class SimWfgPlayer : public SimWfgSignal
{
public:
    static constexpr int channels = 6;
    static constexpr int framesPerCycle = 512;
    static constexpr int historyFrames = 2048;
    static constexpr int fetchLeadFrames = 2;
    static constexpr double dividedClockHz = 157286400.0;
    // fetchAhead()'s frames stay this much of a frame short of the exact
    // due time: far above the rounding of a frame's time, far below the
    // frames fetched ahead of the one sounding.
    static constexpr double aheadMargin = 1e-6;

    // What the CT board FPGA's registers say.
    struct Controls
    {
        quint16 divider = 0;
        bool lineLock = false;
        bool dacs = false;
        std::array<bool, 3> amplifiers{}; // IA, IB, IC
    };

    // Phase A's voltage as a sine: its phase in cycles is frequency x t + cyclesAtZero;
    // frequency 0 when there is no voltage to lock to.
    struct Line
    {
        double frequency = 0;
        double cyclesAtZero = 0;
    };

    explicit SimWfgPlayer(M4Shared* shared);

    static Controls controlsFrom(const SimBoardSnapshot& ctBoard);

    // The registers and the line at time t (seconds); a change of pace or of
    // lock begins a new stretch of evenly spaced frames.
    void configure(const Controls& controls, const Line& line, double t);
    // Fetches every frame due by time t.
    void fetchUntil(double t);
    // Fetches the frames due a little before time t, at least every frame
    // whose output sounds by then, never one that fetchUntil(t) would not
    // fetch: for each sample of a step, whose end fetchUntil() settles. A
    // multiplication a sample instead of a division a frame.
    void fetchAhead(double t)
    {
        if (!active || stalledIndex)
            return;
        const double dueFrames = (t - start) * rate - aheadMargin;
        while (double(fetched - first - fetchLeadFrames) <= dueFrames)
            fetchFrame();
    }
    // The read index stands still and the DAC holds its last value.
    void setStalled(bool stalled) { stalledIndex = stalled; }

    qint64 framesPlayed() const { return fetched; }

    double dacCounts(int chan, double t) const override;
    bool amplifierOn(int chan) const override;
    double cyclesPerSecond() const override { return active ? rate / framesPerCycle : 0; }

private:
    struct Layout
    {
        quint32 amplitudeFlag = 0;
        quint32 waveformFlag = 0;
        quint32 dataMask = 0;
        double offset = 0;
    };

    // A fetched frame as the DACs hold it; its output in counts is worked
    // out only when the physics asks (most frames drive no amplifier).
    struct Held
    {
        std::array<quint32, channels> amplitude{};
        std::array<quint32, channels> data{};
        double offset = 1;
    };

    bool playable(Layout& wordLayout, quint32& size) const;
    void fetchFrame();
    // When the next frame is fetched.
    double fetchSeconds() const;
    static double counts(const Held& frame, int chan);

    M4Shared* shared;
    Controls current;
    bool active = false;
    bool locked = false;
    bool stalledIndex = false;
    double rate = 0;          // frames a second of this stretch
    double lockCycles = 0;    // the line's phase reference of a locked stretch
    double start = 0;         // when frame `first` sounds
    qint64 first = 0;
    qint64 fetched = 0;       // frames fetched since the start
    Layout layout;
    quint32 ringSize = 0;
    std::vector<Held> history; // the slot before the first frame holds the DACs at rest
};
