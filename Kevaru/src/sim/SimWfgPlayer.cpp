#include "SimWfgPlayer.h"

#include "drivers/CtBoardFpga.h"
#include "sim/SimBoardSnapshot.h"

#include <algorithm>
#include <cmath>

namespace {
double wrapCycles(double cycles)
{
    return cycles - std::floor(cycles);
}
}

SimWfgPlayer::SimWfgPlayer(M4Shared* sharedBlock) : shared(sharedBlock), history(historyFrames) {}

SimWfgPlayer::Controls SimWfgPlayer::controlsFrom(const SimBoardSnapshot& ctBoard)
{
    Controls controls;
    controls.divider = quint16(ctBoard.writable(CtBoardFpga::dacDividerLowReg)
                               | ctBoard.writable(CtBoardFpga::dacDividerLowReg + 1) << 8);
    controls.lineLock = ctBoard.bit(CtBoardFpga::controlReg, CtBoardFpga::LineLockBit);
    controls.dacs = ctBoard.bit(CtBoardFpga::controlReg, CtBoardFpga::DacBit);
    for (quint8 p = 0; p < 3; ++p)
        controls.amplifiers[p] = ctBoard.bit(CtBoardFpga::relayCAmpReg, quint8(4 + p));
    return controls;
}

// The word layout and ring Linux has set up; a layout the core cannot play
// keeps it silent.
bool SimWfgPlayer::playable(Layout& wordLayout, quint32& size) const
{
    if (!shared || !M4Shared::loadAcquire(shared->wfgEnabled))
        return false;
    const quint32 wordSize = M4Shared::loadRelaxed(shared->wfgWordSize);
    size = M4Shared::loadRelaxed(shared->wfgBufferSize);
    if (wordSize < 3 || wordSize > 32 || size < channels || size > M4Shared::wfgWords || size % channels != 0)
        return false;
    wordLayout.amplitudeFlag = 1u << (wordSize - 1);
    wordLayout.waveformFlag = 1u << (wordSize - 2);
    wordLayout.dataMask = wordLayout.waveformFlag - 1;
    wordLayout.offset = double(wordLayout.dataMask >> 1);
    return true;
}

void SimWfgPlayer::configure(const Controls& controls, const Line& line, double t)
{
    current = controls;
    Layout wordLayout;
    quint32 size = 0;
    const bool plays = controls.dacs && controls.divider > 0 && playable(wordLayout, size);
    const bool lock = controls.lineLock && line.frequency > 0;
    const double newRate = lock ? framesPerCycle * line.frequency : dividedClockHz / controls.divider;
    if (plays == active && (!plays || (lock == locked && newRate == rate && (!lock || line.cyclesAtZero == lockCycles))))
        return;
    active = plays;
    locked = lock;
    rate = plays ? newRate : 0;
    lockCycles = line.cyclesAtZero;
    layout = wordLayout;
    ringSize = size;
    first = fetched;
    start = t;
    if (plays && lock) {
        // Wait for the moment phase A stands where the next frame's place in
        // its cycle of the ring says.
        const quint32 index = M4Shared::loadRelaxed(shared->wfgBufferIndex) % ringSize;
        const double place = double((index / channels) % framesPerCycle) / framesPerCycle;
        start = t + wrapCycles(place - (line.frequency * t + line.cyclesAtZero)) / line.frequency;
    }
}

void SimWfgPlayer::fetchUntil(double t)
{
    if (!active || stalledIndex)
        return;
    while (fetchSeconds() <= t)
        fetchFrame();
}

double SimWfgPlayer::fetchSeconds() const
{
    return start + double(fetched - first - fetchLeadFrames) / rate;
}

void SimWfgPlayer::fetchFrame()
{
    quint32 index = M4Shared::loadRelaxed(shared->wfgBufferIndex);
    if (index >= ringSize)
        index %= ringSize;
    // Decoded straight into the frame's slot from the one before: building
    // the frame apart and copying it in made every frame wait on its own
    // narrow stores.
    const Held& before = history[size_t((fetched + historyFrames - 1) % historyFrames)];
    Held& frame = history[size_t(fetched % historyFrames)];
    // The layout held apart: a store into the frame may alias any word of
    // this object, so read from it the layout would be read again per word.
    const quint32 amplitudeFlag = layout.amplitudeFlag;
    const quint32 waveformFlag = layout.waveformFlag;
    const quint32 dataMask = layout.dataMask;
    // The ring holds whole frames: one wrap at most, past this many words.
    const quint32 beforeWrap = ringSize - index;
    for (quint32 c = 0; c < quint32(channels); ++c) {
        const quint32 at = c < beforeWrap ? index + c : index + c - ringSize;
        const quint32 word = __atomic_load_n(&shared->wfgDataBuffer[at], __ATOMIC_RELAXED);
        // An amplitude frame sets the gain; the DAC holds its last point.
        const bool amplitude = word & amplitudeFlag;
        frame.amplitude[c] = amplitude ? word & dataMask : before.amplitude[c];
        frame.data[c] = !amplitude && (word & waveformFlag) ? word & dataMask : before.data[c];
    }
    frame.offset = layout.offset;
    ++fetched;
    const quint32 following = index + channels;
    M4Shared::storeRelease(shared->wfgBufferIndex, following >= ringSize ? following - ringSize : following);
}

double SimWfgPlayer::counts(const Held& frame, int chan)
{
    return frame.amplitude[size_t(chan)] * (double(frame.data[size_t(chan)]) - frame.offset) / frame.offset;
}

double SimWfgPlayer::dacCounts(int chan, double t) const
{
    if (!active || fetched == 0 || chan < 0 || chan >= channels)
        return 0;
    // Before a stretch begins (waiting for the line) the DAC holds its last point.
    const double oldest = double(std::max<qint64>({0, fetched - historyFrames, first - 1}));
    const double newest = double(fetched - 1);
    const double position = std::clamp(double(first) + (t - start) * rate, oldest, newest);
    const qint64 k = qint64(std::floor(position));
    const double fraction = position - double(k);
    const double here = counts(history[size_t(k % historyFrames)], chan);
    if (fraction == 0)
        return here;
    const double next = counts(history[size_t((k + 1) % historyFrames)], chan);
    return here + (next - here) * fraction;
}

bool SimWfgPlayer::amplifierOn(int chan) const
{
    return chan >= 3 && chan < channels && current.dacs && current.amplifiers[size_t(chan - 3)];
}
