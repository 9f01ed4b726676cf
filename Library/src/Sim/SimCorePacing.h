#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <thread>

// How a simulated companion core keeps up with the host's clock: it wakes
// once a block, on fixed deadlines, and moves its time on by what passed.
// The rings and the generator's FIFO hold well over 100 ms, the engines
// poll every 15 ms and, while a host-paced core plays, its watchdogs allow
// the host's grace, so a block of 20 ms reads the same as shorter ones;
// each wake-up costs the host more than the records it writes.
namespace SimCorePacing {
constexpr std::chrono::milliseconds blockPeriod{20};

// Calls advance(elapsed ns) once a block until `running` is cleared. A host
// that held the thread back past a deadline gets one catch-up call, not a
// burst of them.
template <typename Advance>
void run(const std::atomic<bool>& running, Advance advance)
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last + blockPeriod;
    while (running.load()) {
        std::this_thread::sleep_until(deadline);
        const auto now = Clock::now();
        advance(qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count()));
        last = now;
        deadline += blockPeriod;
        if (deadline < now)
            deadline = now + blockPeriod;
    }
}
}
