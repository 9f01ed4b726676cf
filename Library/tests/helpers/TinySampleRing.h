#pragma once

#include "Linux/structs/SampleRingLayout.h"

#include <cstddef>

// A small shared window of the programs' kind: 4-word records (two channels,
// two status words) tagged modulo 4, in a ring of 30 words, so that records
// run over the ring's end, and a fault word.
struct TinySampleRing
{
    quint64 heartbeat;
    bool enabled;
    quint16 detectedError;
    quint32 writeIndex;
    quint32 readIndex;
    quint32 buffer[30];

    static SampleRingLayout layout()
    {
        SampleRingLayout layout;
        layout.heartbeatOffset = offsetof(TinySampleRing, heartbeat);
        layout.enabledOffset = offsetof(TinySampleRing, enabled);
        layout.writeIndexOffset = offsetof(TinySampleRing, writeIndex);
        layout.readIndexOffset = offsetof(TinySampleRing, readIndex);
        layout.bufferOffset = offsetof(TinySampleRing, buffer);
        layout.detectedErrorOffset = qint64(offsetof(TinySampleRing, detectedError));
        layout.ringWords = 30;
        layout.recordWords = 4;
        layout.tagModulo = 4;
        return layout;
    }
};
