#pragma once

#include "Common/structs/db/WfgSetup.h"

#include <QVector>

#include <array>

// One waveform of the six generator channels as the FIFO writer plays it:
// each channel's amplitude word, peak waveform code and data words (one cycle
// of 512, or a whole point list), with the three set-ups it was made from:
// the requested one, the target the outputs must reach and the adjusted one
// that was synthesized.
struct WfgWaveformSet
{
    static constexpr int channels = 6;

    std::array<quint32, channels> dacAmplitudes{};
    std::array<quint32, channels> dacPeakWaveform{};
    std::array<QVector<quint32>, channels> dacDataBuffer;
    WfgSetup origSetup;
    WfgSetup targetSetup;
    WfgSetup adjustedSetup;
};
