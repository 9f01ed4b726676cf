#pragma once

#include "Linux/structs/SampleRingLayout.h"

#include <QtGlobal>

#include <cstddef>
#include <type_traits>

// The memory the charger tester shares with its companion core, from the
// start of the mapped window (little-endian, as the core's image lays it
// out). Each side advances only its own ring index and reads the other's: an
// index is published with release ordering after the words it covers and
// read with acquire ordering before them (SharedWord), so neither side sees
// an index ahead of its data.
struct M4Shared
{
    static constexpr quint32 ringWords = 0xE000;
    static constexpr quint32 recordWords = 10;
    static constexpr quint32 converterWordSize = 27; // a setting the core's image reads

    quint64 heartbeat_M4;     // words 0 and 1
    quint32 reserved[5003];   // words 2 to 5004: the core's own
    bool meEnabled;           // word 5005, byte 0
    quint8 reserved5005;
    quint16 meDetectedError;  // word 5005, bytes 2 and 3
    quint32 meWordSize;       // 5006
    quint32 meNumChannels;    // 5007: the frame stride in words
    quint32 meWriteDataIndex; // 5008
    quint32 meReadDataIndex;  // 5009
    quint32 meDataBuffer[ringWords];

    // The sample ring: 10-word frames whose words are tagged with their
    // position modulo 8, and the core's fault word.
    static SampleRingLayout sampleRing();
};

inline SampleRingLayout M4Shared::sampleRing()
{
    return SampleRingLayout::withFaultWord<M4Shared>(8);
}

static_assert(std::is_standard_layout_v<M4Shared>, "the companion core reads the same layout");
static_assert(SampleRingLayout::placedAt<M4Shared>(0x4E34, 0x4E40, 0x4E44, 0x4E48), "shared layout");
static_assert(offsetof(M4Shared, meDetectedError) == 0x4E36, "shared layout");
static_assert(offsetof(M4Shared, meWordSize) == 0x4E38, "shared layout");
static_assert(offsetof(M4Shared, meNumChannels) == 0x4E3C, "shared layout");
static_assert(sizeof(M4Shared) <= 0x46FFF, "within the mapped window");
