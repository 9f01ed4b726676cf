#pragma once

#include "Linux/structs/SampleRingLayout.h"

#include <QtGlobal>

#include <cstddef>
#include <type_traits>

// The memory the field tester shares with its companion core, from the start
// of the mapped window; the companion core's image lays out the same bytes.
// Each side advances only its own ring index and reads the other's. An index
// is published with release ordering after the words it covers and read with
// acquire ordering before them, so that neither side sees an index ahead of
// its data.
struct M4Shared
{
    static constexpr quint32 ringWords = 39680;
    static constexpr quint32 recordWords = 12;
    static constexpr quint32 wfgWords = 24576;

    quint64 heartbeat_M4;
    bool wfgEnabled;
    bool wfgNewDataFlag;
    quint16 wfgWordSize;
    quint32 wfgBufferIndex;
    quint32 wfgNumChannels;
    quint32 wfgBufferSize;
    quint32 wfgAmplitudes[6];
    quint32 wfgDataBuffer[wfgWords];
    bool meEnabled;
    quint16 meDetectedError;
    quint32 meWordSize;
    quint32 meNumChannels;
    quint32 meWriteDataIndex;
    quint32 meReadDataIndex;
    quint32 meDataBuffer[ringWords];

    template<typename T>
    static T loadAcquire(const T& field)
    {
        return __atomic_load_n(&field, __ATOMIC_ACQUIRE);
    }
    template<typename T>
    static void storeRelease(T& field, T value)
    {
        __atomic_store_n(&field, value, __ATOMIC_RELEASE);
    }
    template<typename T>
    static T loadRelaxed(const T& field)
    {
        return __atomic_load_n(&field, __ATOMIC_RELAXED);
    }
    template<typename T>
    static void storeRelaxed(T& field, T value)
    {
        __atomic_store_n(&field, value, __ATOMIC_RELAXED);
    }
    // Reads and clears in one step, so that a fault raised between a read and
    // a clear is never lost.
    template<typename T>
    static T takeAcquire(T& field)
    {
        return __atomic_exchange_n(&field, T(0), __ATOMIC_ACQ_REL);
    }

    // The sample ring as its reader and writer see it: 12-word records whose
    // words are tagged with their position modulo 8.
    static SampleRingLayout sampleRing();
};

inline SampleRingLayout M4Shared::sampleRing()
{
    return SampleRingLayout::withFaultWord<M4Shared>(8);
}

static_assert(std::is_standard_layout_v<M4Shared>, "the companion core reads the same layout");
static_assert(offsetof(M4Shared, wfgEnabled) == 8, "shared layout");
static_assert(offsetof(M4Shared, wfgWordSize) == 10, "shared layout");
static_assert(offsetof(M4Shared, wfgAmplitudes) == 24, "shared layout");
static_assert(offsetof(M4Shared, wfgDataBuffer) == 48, "shared layout");
static_assert(SampleRingLayout::placedAt<M4Shared>(98352, 98364, 98368, 98372), "shared layout");
static_assert(offsetof(M4Shared, meDetectedError) == 98354, "shared layout");
static_assert(offsetof(M4Shared, meWordSize) == 98356, "shared layout");
static_assert(offsetof(M4Shared, meNumChannels) == 98360, "shared layout");
static_assert(sizeof(M4Shared) == 257096, "shared layout");
