#include "Linux/workers/WfgFifoWriter.h"

namespace {
qint64 euclidean(qint64 value, qint64 modulus)
{
    const qint64 r = value % modulus;
    return r < 0 ? r + modulus : r;
}
}

void WfgFifoWriter::begin(quint32* fifoWords, qint32 fifoSize, qint32 readIndex)
{
    fifo = fifoWords;
    size = fifoSize;
    current = readIndex;
    diff = qint32(euclidean(qint64(current) - lastFifoIndex, size));
    numFrames = diff / wordsPerFrame;
    newMaximum = diff > maxFifoDiff;
    if (newMaximum)
        maxFifoDiff = diff;
}

void WfgFifoWriter::end()
{
    localBufferIndex += numFrames;
    lastFifoIndex = current;
}

bool WfgFifoWriter::isNewMaximum()
{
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
    return diff > wrap(qint64(index) - lastFifoIndex);
}

// The companion core reads the words concurrently; each is one 32-bit store.
void WfgFifoWriter::store(qint32 index, quint32 word)
{
    __atomic_store_n(&fifo[index], word, __ATOMIC_RELAXED);
}

void WfgFifoWriter::writeFrames(qint32 from, qint32 to, const WfgWaveformSet& set)
{
    for (int chan = 0; chan < wordsPerFrame; ++chan) {
        const QVector<quint32>& buffer = set.dacDataBuffer[size_t(chan)];
        const qint64 length = buffer.size();
        if (length == 0)
            continue;
        const quint32* data = buffer.constData();
        for (qint32 i = from; i < to; ++i)
            store(wrap(qint64(lastFifoIndex) + qint64(wordsPerFrame) * i + chan),
                  data[euclidean(localBufferIndex + i, length)]);
    }
}

void WfgFifoWriter::refillBrownout(const WfgWaveformSet& set, qint64 period, qint64 dipFrames, quint32 dipWord)
{
    refill(set);
    if (period <= 0)
        return;
    for (qint32 i = 0; i < numFrames; ++i) {
        if (euclidean(localBufferIndex + i, period) >= dipFrames)
            continue;
        for (int chan = 0; chan < wordsPerFrame; ++chan)
            store(wrap(qint64(lastFifoIndex) + qint64(wordsPerFrame) * i + chan), dipWord);
    }
}

qint32 WfgFifoWriter::findBoundary(qint32& framesBefore) const
{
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
    for (int chan = 0; chan < wordsPerFrame; ++chan)
        store(wrap(qint64(index) + chan), set.dacAmplitudes[size_t(chan)]);
}
