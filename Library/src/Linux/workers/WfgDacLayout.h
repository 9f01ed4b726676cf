#pragma once

#include <QtGlobal>

// How a generator's DAC word is laid out: address bits above data bits. The
// address bits say whether the word carries a waveform point or, at the first
// frame of a new waveform, the channel's amplitude. The defaults are the
// field tester's 18-bit words (2 address bits, 16 data bits).
struct WfgDacLayout
{
    // A flag whose shift would reach 32 bits is 0.
    static WfgDacLayout forSizes(quint32 addressSize, quint32 dataSize);

    quint32 amplitudeWord(quint32 code) const { return dacAmplitudeAddressMask | (code & dacDataPointMask); }
    quint32 amplitudeCode(quint32 word) const { return word & dacDataPointMask; }
    // The bare amplitude flag switches a channel off.
    bool isOff(quint32 amplitudeWord) const { return amplitudeWord == dacAmplitudeAddressMask; }
    bool isAtMaximum(quint32 amplitudeWord) const
    {
        return amplitudeWord == (dacAmplitudeAddressMask | dacDataPointMask);
    }

    quint32 dacAddressSize = 2;
    quint32 dacDataSize = 16;
    quint32 dacWordSize = 18;
    quint32 dacAmplitudeAddressMask = 0x20000;
    quint32 dacWaveformAddressMask = 0x10000;
    quint32 dacDataPointMask = 0xFFFF;
    quint32 dacOffset = 0x7FFF;           // data value of a zero output
    quint32 dacMaxWaveAmplitude = 0x7FFF; // largest excursion of a data word
};
