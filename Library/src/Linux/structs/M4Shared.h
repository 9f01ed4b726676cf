#pragma once

#include "Linux/structs/SampleRingLayout.h"

#include <QtGlobal>

#include <atomic>
#include <cstddef>

// The window of memory the console and the meter test board share with their
// companion core (or with the simulator standing in for it), byte for byte as
// their firmware lays it out: 245848 bytes, little-endian. M4MemoryMapper maps
// it; each user overlays this layout on the mapping. The field and charger
// testers have layouts of their own, in their program trees.
//
// The fields that cross between the two sides while both run are atomics of
// the same size as the plain words: the writer fills the words of a sample
// and then publishes meWriteDataIndex with release semantics, the reader loads
// it with acquire semantics, so a reader never sees an index before the words
// it covers. The ring words themselves are relaxed atomics: a reader that
// falls a full ring behind reads words that are being overwritten, which
// the tag check then rejects, and that must not be undefined behaviour.
struct M4Shared
{
    static constexpr quint32 meRingWords = 20480;
    static constexpr quint32 wordsPerSample = 8;
    static constexpr quint32 wfgDataWords = 40960;

    std::atomic<quint64> heartbeat_M4;
    bool wfgEnabled;
    bool wfgNewDataFlag;
    quint16 wfgWordSize;
    quint32 wfgBufferIndex;
    quint32 wfgNumChannels;
    quint32 wfgBufferSize;
    quint32 wfgAmplitudes[10];
    quint32 wfgDataBuffer[wfgDataWords];
    std::atomic<bool> meEnabled;
    quint32 meWordSize;
    quint32 meNumChannels;
    std::atomic<quint32> meWriteDataIndex;
    std::atomic<quint32> meReadDataIndex;
    std::atomic<quint32> meDataBuffer[meRingWords];

    // The generator's fields are plain words that both sides touch: these
    // give them the ordering their protocol needs (the read index published
    // with release, loaded with acquire).
    template <typename T>
    static T loadAcquire(const T& field)
    {
        return __atomic_load_n(&field, __ATOMIC_ACQUIRE);
    }
    template <typename T>
    static void storeRelease(T& field, T value)
    {
        __atomic_store_n(&field, value, __ATOMIC_RELEASE);
    }
    template <typename T>
    static T loadRelaxed(const T& field)
    {
        return __atomic_load_n(&field, __ATOMIC_RELAXED);
    }
    template <typename T>
    static void storeRelaxed(T& field, T value)
    {
        __atomic_store_n(&field, value, __ATOMIC_RELAXED);
    }

    // The sample ring as its reader and writer see it: 8-word samples whose
    // words are tagged with their position; no fault word.
    static SampleRingLayout sampleRing();
};

inline SampleRingLayout M4Shared::sampleRing()
{
    return SampleRingLayout::of<M4Shared>(meRingWords, wordsPerSample, wordsPerSample);
}

static_assert(std::atomic<quint64>::is_always_lock_free && sizeof(std::atomic<quint64>) == 8,
              "the heartbeat must be a plain 64-bit word");
static_assert(std::atomic<quint32>::is_always_lock_free && sizeof(std::atomic<quint32>) == 4,
              "ring indexes must be plain 32-bit words");
static_assert(std::atomic<bool>::is_always_lock_free && sizeof(std::atomic<bool>) == 1,
              "meEnabled must be a plain byte");
static_assert(offsetof(M4Shared, wfgBufferIndex) == 12, "layout fixed by the firmware");
static_assert(offsetof(M4Shared, wfgDataBuffer) == 64, "layout fixed by the firmware");
static_assert(SampleRingLayout::placedAt<M4Shared>(163904, 163916, 163920, 163924), "layout fixed by the firmware");
static_assert(offsetof(M4Shared, meWordSize) == 163908, "layout fixed by the firmware");
static_assert(sizeof(M4Shared) == 245848, "layout fixed by the firmware");
