#include "SimPazzikFifoPlayer.h"

void SimPazzikFifoPlayer::setFrameRate(double framesPerSecond)
{
    if (framesPerSecond != rate)
        due = 0;
    rate = framesPerSecond > 0 ? framesPerSecond : 0;
}

bool SimPazzikFifoPlayer::playable(quint32& wordSize, quint32& ringSize) const
{
    if (!shared || !M4Shared::loadAcquire(shared->wfgEnabled))
        return false;
    wordSize = M4Shared::loadRelaxed(shared->wfgWordSize);
    ringSize = M4Shared::loadRelaxed(shared->wfgBufferSize);
    return wordSize >= 3 && wordSize <= 32 && ringSize >= quint32(channels) && ringSize <= M4Shared::wfgDataWords
           && ringSize % channels == 0;
}

void SimPazzikFifoPlayer::advanceNs(qint64 ns)
{
    quint32 wordSize = 0;
    quint32 ringSize = 0;
    if (rate <= 0 || frozen || !playable(wordSize, ringSize)) {
        due = 0;
        return;
    }
    due += rate * double(ns) / 1e9;
    while (due >= 1.0) {
        playFrame(wordSize, ringSize);
        due -= 1.0;
    }
}

void SimPazzikFifoPlayer::playFrame(quint32 wordSize, quint32 ringSize)
{
    const quint32 amplitudeFlag = 1u << (wordSize - 1);
    const quint32 waveformFlag = 1u << (wordSize - 2);
    const quint32 dataMask = waveformFlag - 1;
    const qint32 offset = qint32(dataMask >> 1);
    const quint32 index = M4Shared::loadRelaxed(shared->wfgBufferIndex) % ringSize;
    for (int chan = 0; chan < channels; ++chan) {
        const quint32 word = M4Shared::loadRelaxed(shared->wfgDataBuffer[index + quint32(chan)]);
        if (word & amplitudeFlag)
            amplitudes[size_t(chan)] = word & dataMask;
        else if (word & waveformFlag)
            points[size_t(chan)] = qint32(word & dataMask) - offset;
    }
    M4Shared::storeRelease(shared->wfgBufferIndex, (index + channels) % ringSize);
    ++played;
}
