#pragma once

#include "Linux/structs/SampleRingLayout.h"

#include <cstddef>

// A small shared window of the programs' kind: 4-word records (two channels,
// two status words) tagged modulo 4, in a ring of 30 words, so that records
// run over the ring's end, and a fault word.
struct TinySampleRing
{
    quint64 heartbeat_M4;
    bool meEnabled;
    quint16 meDetectedError;
    quint32 meWriteDataIndex;
    quint32 meReadDataIndex;
    quint32 meDataBuffer[30];

    static SampleRingLayout layout()
    {
        SampleRingLayout layout = SampleRingLayout::of<TinySampleRing>(30, 4, 4);
        layout.detectedErrorOffset = qint64(offsetof(TinySampleRing, meDetectedError));
        return layout;
    }
};
