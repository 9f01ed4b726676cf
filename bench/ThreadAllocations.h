#pragma once

// Heap allocations made by the threads that ask for it (every malloc, calloc
// and realloc while `counting` is on). Include it in one source file of a
// benchmark program only: it replaces the allocator's entry points.

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace ThreadAllocations {
inline thread_local bool countThisThread = false;
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

inline void countOne()
{
    if (countThisThread && counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
}

extern "C" void* malloc(size_t size)
{
    ThreadAllocations::countOne();
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    ThreadAllocations::countOne();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    ThreadAllocations::countOne();
    return __libc_realloc(pointer, size);
}
