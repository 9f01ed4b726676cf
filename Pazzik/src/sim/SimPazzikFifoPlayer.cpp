/*
 * Turns elapsed core time into frames read from the shared ring and keeps the latest ones for the
 * amplifiers to look up. advanceToNs counts the frames due, playFrame decodes each into a circular
 * history and moves the read index on, and dacCounts later interpolates between two kept frames.
 * The count of frames played ties them together: modulo the history's size it picks the slot to
 * write and the slot last written.
 */
#include "SimPazzikFifoPlayer.h"

SimPazzikFifoPlayer::SimPazzikFifoPlayer(M4Shared* shared) : shared(shared), history(historyFrames) {}

void SimPazzikFifoPlayer::setFrameRate(double framesPerSecond)
{
    // The fraction owed was counted at the old rate, so a new rate starts from nothing.
    if (framesPerSecond != rate)
        due = 0;
    rate = framesPerSecond > 0 ? framesPerSecond : 0;
}

// Three bits is the least that leaves a data bit below the two flags, and more than 32 would shift
// past a quint32. A ring of whole frames lets an index that starts on a frame wrap exactly: with
// 12 words it goes 0, 6, 0.
bool SimPazzikFifoPlayer::playable(quint32& wordSize, quint32& ringSize) const
{
    if (!shared || !M4Shared::loadAcquire(shared->wfgEnabled))
        return false;
    wordSize = M4Shared::loadRelaxed(shared->wfgWordSize);
    ringSize = M4Shared::loadRelaxed(shared->wfgBufferSize);
    return wordSize >= 3 && wordSize <= 32 && ringSize >= quint32(channels) && ringSize <= M4Shared::wfgDataWords
           && ringSize % channels == 0;
}

void SimPazzikFifoPlayer::advanceToNs(qint64 ns)
{
    const double start = double(clockNs) / 1e9;
    const qint64 step = ns - clockNs;
    // The clock moves even when nothing can play, and the time owed is dropped, so a pause is not
    // made up for by a burst of frames.
    clockNs = ns;
    quint32 wordSize = 0;
    quint32 ringSize = 0;
    if (step <= 0 || rate <= 0 || frozen || !playable(wordSize, ringSize)) {
        due = 0;
        return;
    }
    // Frame j of this step sounds when the time owed reaches a whole frame.
    const double owed = due;
    // At 1000 frames a second with 0.5 owed, a step of 2.2 ms makes 2.7 due: frames sound 0.5 and
    // 1.5 ms after the start, and 0.7 stays owed.
    due += rate * double(step) / 1e9;
    for (int j = 1; due >= 1.0; ++j, due -= 1.0)
        playFrame(wordSize, ringSize, start + (j - owed) / rate);
}

// Decoded straight into the frame's slot from the one before: a channel
// whose word carries no flag holds its last value. Building the frame apart
// and copying it in made every frame wait on its own narrow stores.
void SimPazzikFifoPlayer::playFrame(quint32 wordSize, quint32 ringSize, double t)
{
    // For 16-bit words the flags are 0x8000 and 0x4000, the mask 0x3FFF and the offset 8191, so
    // data 8191 is point 0.
    const quint32 amplitudeFlag = 1u << (wordSize - 1);
    const quint32 waveformFlag = 1u << (wordSize - 2);
    const quint32 dataMask = waveformFlag - 1;
    const qint32 offset = qint32(dataMask >> 1);
    quint32 index = M4Shared::loadRelaxed(shared->wfgBufferIndex);
    if (index >= ringSize)
        index %= ringSize;
    const Frame& before = latest();
    Frame& frame = history[size_t(played % historyFrames)];
    for (int chan = 0; chan < channels; ++chan) {
        const quint32 word = M4Shared::loadRelaxed(shared->wfgDataBuffer[index + quint32(chan)]);
        frame.amplitudes[size_t(chan)] =
            word & amplitudeFlag ? word & dataMask : before.amplitudes[size_t(chan)];
        // The amplitude flag wins: a word with both flags set leaves the point as it was.
        frame.points[size_t(chan)] = !(word & amplitudeFlag) && (word & waveformFlag)
                                         ? qint32(word & dataMask) - offset
                                         : before.points[size_t(chan)];
    }
    frame.t = t;
    frame.offset = offset;
    const quint32 next = index + channels;
    M4Shared::storeRelease(shared->wfgBufferIndex, next < ringSize ? next : next - ringSize);
    // Counted last, because latest() and the slot above both depend on it.
    ++played;
}

double SimPazzikFifoPlayer::counts(const Frame& frame, int chan)
{
    return frame.offset > 0 ? double(frame.amplitudes[size_t(chan)]) * frame.points[size_t(chan)] / frame.offset
                            : 0.0;
}

std::array<double, SimPazzikFifoPlayer::channels> SimPazzikFifoPlayer::counts(const Frame& frame)
{
    std::array<double, channels> out;
    for (int chan = 0; chan < channels; ++chan)
        out[size_t(chan)] = counts(frame, chan);
    return out;
}

std::array<double, SimPazzikFifoPlayer::channels> SimPazzikFifoPlayer::dacCounts(double t) const
{
    if (played == 0)
        return {};
    // After 3000 frames the oldest one kept is number 952; those before it have been overwritten.
    const qint64 oldest = std::max<qint64>(0, played - historyFrames);
    qint64 k = played - 1;
    // The newest frame holds until the next one sounds.
    const Frame& newest = history[size_t(k % historyFrames)];
    if (t >= newest.t)
        return counts(newest);
    while (k > oldest && history[size_t(k % historyFrames)].t > t)
        --k;
    const Frame& before = history[size_t(k % historyFrames)];
    // The time lies before the oldest frame kept, so there is nothing to interpolate from.
    if (before.t > t)
        return {};
    // Frame k + 1 exists, as a time at or past the newest frame has returned already. With 100
    // counts at 1 ms and 200 at 2 ms, 1.25 ms gives 125.
    const Frame& after = history[size_t((k + 1) % historyFrames)];
    const double span = after.t - before.t;
    const double w = span > 0 ? (t - before.t) / span : 0;
    std::array<double, channels> out{};
    for (int chan = 0; chan < channels; ++chan) {
        const double from = counts(before, chan);
        out[size_t(chan)] = from + w * (counts(after, chan) - from);
    }
    return out;
}
