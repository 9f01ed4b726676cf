/*
 * Rewrites the ring of DAC words behind the reader. A tick is begin, then the writes, then end:
 * begin measures how far the read index moved, the writes address frames relative to the previous
 * index and waveform position, and end advances both. A separate count of words written from one
 * unchanged waveform lets refill stop storing once the ring repeats itself.
 */
#include "Linux/workers/WfgFifoWriter.h"

namespace {
qint64 euclidean(qint64 value, qint64 modulus)
{
    // C++ gives the remainder the sign of the dividend: -5 % 6 is -5, which becomes 1.
    const qint64 r = value % modulus;
    return r < 0 ? r + modulus : r;
}
}

void WfgFifoWriter::begin(quint32* fifoWords, qint32 fifoSize, qint32 readIndex)
{
    if (fifoWords != fifo || fifoSize != size)
        forgetRing();
    fifo = fifoWords;
    size = fifoSize;
    current = readIndex;
    // The distance survives the wrap: in a ring of 6144 words, going from 6140 to 10 gives 14
    // words, which is two whole frames. Ticks must come less than one ring apart, since a full lap
    // reads as 0.
    diff = qint32(euclidean(qint64(current) - lastFifoIndex, size));
    numFrames = diff / wordsPerFrame;
    newMaximum = diff > maxFifoDiff;
    if (newMaximum)
        maxFifoDiff = diff;
}

// An index between frames shifts the frames against the waveform's points.
void WfgFifoWriter::end()
{
    if ((numFrames > 0 && !refilled) || diff % wordsPerFrame != 0)
        forgetRing();
    refilled = false;
    localBufferIndex += numFrames;
    lastFifoIndex = current;
}

bool WfgFifoWriter::isNewMaximum()
{
    // Asking clears the flag, so the answer is true once per maximum.
    const bool answer = newMaximum;
    newMaximum = false;
    return answer;
}

qint32 WfgFifoWriter::wrap(qint64 index) const
{
    return qint32(euclidean(index, size));
}

bool WfgFifoWriter::passed(qint32 index) const
{
    // The range is half open: the previous index counts as passed, the current one does not.
    return diff > wrap(qint64(index) - lastFifoIndex);
}

// The companion core reads the words concurrently; each is one 32-bit store.
void WfgFifoWriter::store(qint32 index, quint32 word)
{
    __atomic_store_n(&fifo[index], word, __ATOMIC_RELAXED);
}

void WfgFifoWriter::writeFrames(qint32 from, qint32 to, const WfgWaveformSet& set)
{
    forgetRing();
    storeFrames(from, to, set);
}

void WfgFifoWriter::refill(const WfgWaveformSet& set)
{
    refilled = true;
    // A different waveform starts the count afresh, and it is remembered only if it repeats with
    // each ring; otherwise every tick stores its frames.
    if (!isRingSet(set)) {
        forgetRing();
        if (!repeatsEachRing(set))
            return storeFrames(0, numFrames, set);
        for (int chan = 0; chan < wordsPerFrame; ++chan) {
            ringData[size_t(chan)] = set.dacDataBuffer[size_t(chan)].constData();
            ringLengths[size_t(chan)] = set.dacDataBuffer[size_t(chan)].size();
        }
    }
    // With 6144 words and 100 frames a tick, each refill adds 600 words, so eleven refills cover
    // the ring and the twelfth stores nothing.
    if (ringWords >= size)
        return;
    storeFrames(0, numFrames, set);
    ringWords += qint64(numFrames) * wordsPerFrame;
}

// Indices step on instead of being divided out for every word: a tick
// stores a third of a cycle or more.
void WfgFifoWriter::storeFrames(qint32 from, qint32 to, const WfgWaveformSet& set)
{
    if (to <= from)
        return;
    for (int chan = 0; chan < wordsPerFrame; ++chan) {
        const QVector<quint32>& buffer = set.dacDataBuffer[size_t(chan)];
        const qint32 length = buffer.size();
        // A channel without data is skipped, and its places in the ring keep their earlier words.
        if (length == 0)
            continue;
        const quint32* data = buffer.constData();
        qint32 at = wrap(qint64(lastFifoIndex) + qint64(wordsPerFrame) * from + chan);
        // The point follows from the running frame count, so a waveform continues across ticks
        // where it left off.
        qint32 point = qint32(euclidean(localBufferIndex + from, length));
        for (qint32 i = from; i < to; ++i) {
            store(at, data[point]);
            at += wordsPerFrame;
            while (at >= size)
                at -= size;
            if (++point == length)
                point = 0;
        }
        stored += to - from;
    }
}

bool WfgFifoWriter::isRingSet(const WfgWaveformSet& set) const
{
    // All lengths zero means that no waveform is remembered; without this test a set with only
    // empty buffers could match.
    if (ringLengths == std::array<qint32, wordsPerFrame>{})
        return false;
    for (int chan = 0; chan < wordsPerFrame; ++chan) {
        const QVector<quint32>& buffer = set.dacDataBuffer[size_t(chan)];
        // Address and length identify a buffer, not its contents, so a waveform's buffers must
        // stay unchanged while it is being refilled.
        if (buffer.constData() != ringData[size_t(chan)] || buffer.size() != ringLengths[size_t(chan)])
            return false;
    }
    return true;
}

// Every buffer's length divides the ring's frames (an empty one is never
// written), so a place in the ring always gets the same point.
bool WfgFifoWriter::repeatsEachRing(const WfgWaveformSet& set) const
{
    if (size <= 0 || size % wordsPerFrame != 0)
        return false;
    const qint32 ringFrames = size / wordsPerFrame;
    bool anyData = false;
    for (const QVector<quint32>& buffer : set.dacDataBuffer) {
        if (buffer.isEmpty())
            continue;
        // A ring of 6144 words has 1024 frames: buffers of 512 or 1024 points repeat in place, one
        // of 768 does not.
        if (ringFrames % buffer.size() != 0)
            return false;
        anyData = true;
    }
    return anyData;
}

void WfgFifoWriter::forgetRing()
{
    ringData = {};
    ringLengths = {};
    ringWords = 0;
}

void WfgFifoWriter::refillBrownout(const WfgWaveformSet& set, qint64 period, qint64 dipFrames, quint32 dipWord)
{
    // The normal data goes in first and the dips are laid over it; both passes add to the stored
    // count.
    writeFrames(0, numFrames, set);
    if (period <= 0)
        return;
    for (qint32 i = 0; i < numFrames; ++i) {
        // The dip opens each period: with a period of 1000 and a dip of 100, frames 0 to 99 of
        // every 1000 are replaced.
        if (euclidean(localBufferIndex + i, period) >= dipFrames)
            continue;
        for (int chan = 0; chan < wordsPerFrame; ++chan)
            store(wrap(qint64(lastFifoIndex) + qint64(wordsPerFrame) * i + chan), dipWord);
        stored += wordsPerFrame;
    }
}

qint32 WfgFifoWriter::findBoundary(qint32& framesBefore) const
{
    // Boundaries lie at multiples of 3072 words. From index 3000 the next is 72 words on, so
    // twelve frames come before it, and the tick must cover more than 72 words to reach it.
    const qint32 mod = qint32(euclidean(lastFifoIndex, wordsPerCycle));
    if (mod == 0) {
        framesBefore = 0;
        return diff > 0 ? wrap(lastFifoIndex) : -1;
    }
    const qint32 dpToNextZc = wordsPerCycle - mod;
    if (dpToNextZc >= diff)
        return -1;
    framesBefore = dpToNextZc / wordsPerFrame;
    return wrap(qint64(lastFifoIndex) + dpToNextZc);
}

void WfgFifoWriter::writeAmplitudeFrame(qint32 index, const WfgWaveformSet& set)
{
    // The amplitudes overwrite waveform points, so the ring no longer holds the waveform whole and
    // must be refilled.
    forgetRing();
    stored += wordsPerFrame;
    for (int chan = 0; chan < wordsPerFrame; ++chan)
        store(wrap(qint64(index) + chan), set.dacAmplitudes[size_t(chan)]);
}
