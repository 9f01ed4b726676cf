#pragma once

#include <QtGlobal>

#include <atomic>

// Number of ADC channels of the running program's metrology engine: 6 in the
// console and the meter test board, 8 in the charger tester, 10 in the field
// tester. The library is shared by all four programs, so the count cannot be a
// compile-time constant here: each program sets it once at start-up, before
// its workers start; until then it is 10.
class AdcChannelCount
{
public:
    static constexpr qint32 defaultCount = 10;

    static qint32 get() { return count.load(std::memory_order_relaxed); }
    static void set(qint32 channels) { count.store(channels, std::memory_order_relaxed); }

private:
    static std::atomic<qint32> count;
};
