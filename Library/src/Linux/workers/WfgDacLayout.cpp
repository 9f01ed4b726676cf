/*
 * Derives the masks and the mid-scale value of a DAC word from its two field widths.
 */
#include "Linux/workers/WfgDacLayout.h"

namespace {
quint32 flag(quint32 shift)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, hence the test.
    return shift < 32 ? quint32(1) << shift : 0;
}
}

WfgDacLayout WfgDacLayout::forSizes(quint32 addressSize, quint32 dataSize)
{
    WfgDacLayout layout;
    layout.dacAddressSize = addressSize;
    layout.dacDataSize = dataSize;
    layout.dacWordSize = addressSize + dataSize;
    // For 2 address and 16 data bits this gives 0x10000, the amplitude flag 0x20000, the point
    // mask 0xFFFF and the offset 0x7FFF.
    layout.dacWaveformAddressMask = flag(dataSize);
    layout.dacAmplitudeAddressMask = addressSize + dataSize > 0 ? flag(addressSize + dataSize - 1) : 0;
    layout.dacDataPointMask = dataSize >= 32 ? 0xFFFFFFFFu : flag(dataSize) - 1;
    layout.dacOffset = layout.dacDataPointMask >> 1;
    layout.dacMaxWaveAmplitude = layout.dacDataPointMask >> 1;
    return layout;
}
