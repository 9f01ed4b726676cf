#pragma once

// One aligned word of memory shared with the companion core, read or written
// whole: the side that fills a ring publishes its index with release
// ordering after the words it covers, the other side loads it with acquire
// ordering before them.
namespace SharedWord {
template<typename T>
T loadAcquire(const T* word)
{
    return __atomic_load_n(word, __ATOMIC_ACQUIRE);
}

template<typename T>
T loadRelaxed(const T* word)
{
    return __atomic_load_n(word, __ATOMIC_RELAXED);
}

template<typename T>
void storeRelaxed(T* word, T value)
{
    __atomic_store_n(word, value, __ATOMIC_RELAXED);
}

template<typename T>
void storeRelease(T* word, T value)
{
    __atomic_store_n(word, value, __ATOMIC_RELEASE);
}

// Reads and clears in one step, so that a value set between a read and a
// clear is never lost.
template<typename T>
T take(T* word)
{
    return __atomic_exchange_n(word, T(0), __ATOMIC_ACQ_REL);
}
}
