#pragma once

#include "Linux/workers/WfgWaveformSet.h"

#include <QtGlobal>

#include <array>

// Keeps the companion core's FIFO of DAC words filled. The core plays the
// ring and reports its read index; each tick rewrites the frames it played
// since the previous tick (six words, one per channel), which it plays again
// one ring later. Nothing here allocates: the data buffers are made by
// synthesis beforehand and only indexed.
//
// A waveform whose buffers fit a whole number of times into the ring puts
// the same word at the same place on every pass: once a whole ring has been
// refilled with it, a refill would store only the values already there, and
// stores nothing. Any other write, a read index that stops between frames or
// a tick without a refill starts that count again.
class WfgFifoWriter
{
public:
    static constexpr qint32 wordsPerFrame = WfgWaveformSet::channels;
    static constexpr qint32 framesPerCycle = 512;
    static constexpr qint32 wordsPerCycle = wordsPerFrame * framesPerCycle;

    // A tick begins where the read index stands now.
    void begin(quint32* fifoWords, qint32 fifoSize, qint32 readIndex);
    // The frames of this tick count as written; the next tick starts here.
    void end();

    // Words played since the previous tick, and whole frames among them.
    qint32 indexDiff() const { return diff; }
    qint32 frames() const { return numFrames; }
    // True once per new largest refill.
    bool isNewMaximum();
    qint32 maximum() const { return maxFifoDiff; }
    // The read index moved past this FIFO index during this tick.
    bool passed(qint32 index) const;
    qint32 wrap(qint64 index) const;

    // Frames [from, to) of this tick get the set's data words.
    void writeFrames(qint32 from, qint32 to, const WfgWaveformSet& set);
    // All frames of this tick get the set's data words.
    void refill(const WfgWaveformSet& set);
    // As refill, with the frames of every dip in each period replaced by
    // dipWord on all channels.
    void refillBrownout(const WfgWaveformSet& set, qint64 period, qint64 dipFrames, quint32 dipWord);
    // The next cycle boundary when this tick's frames reach it: its FIFO
    // index, and the frames of this tick that lie before it; -1 otherwise.
    qint32 findBoundary(qint32& framesBefore) const;
    // The boundary frame carries the channels' amplitudes instead of data.
    void writeAmplitudeFrame(qint32 index, const WfgWaveformSet& set);

    qint32 lastIndex() const { return lastFifoIndex; }
    qint64 bufferIndex() const { return localBufferIndex; }
    // Words stored into the FIFO since start.
    qint64 wordsStored() const { return stored; }

private:
    void store(qint32 index, quint32 word);
    void storeFrames(qint32 from, qint32 to, const WfgWaveformSet& set);
    bool isRingSet(const WfgWaveformSet& set) const;
    bool repeatsEachRing(const WfgWaveformSet& set) const;
    void forgetRing();

    quint32* fifo = nullptr;
    qint32 size = 0;
    qint32 current = 0;
    qint32 diff = 0;
    qint32 numFrames = 0;
    qint32 lastFifoIndex = 0;
    qint32 maxFifoDiff = 0;
    qint64 localBufferIndex = 0;
    bool newMaximum = false;
    qint64 stored = 0;
    // The waveform the latest refills wrote, and how many words of the ring
    // they wrote since anything else was: a ring's worth holds it whole.
    std::array<const quint32*, wordsPerFrame> ringData{};
    std::array<qint32, wordsPerFrame> ringLengths{};
    qint64 ringWords = 0;
    bool refilled = false;
};
