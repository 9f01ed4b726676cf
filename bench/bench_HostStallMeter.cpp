// A plain program: the host-stall meter's ticking thread beside a thread that
// sleeps 1 ms and stands for a simulated board: how late it wakes, and how
// often the meter calls the host busy around a late wake and around one on
// time. Run it
// on a quiet machine and beside `stress-ng --cpu $((2 * $(nproc)))`.
//   bench_HostStallMeter [SECONDS]
#include "Common/drivers/HostStallMeter.h"
#include "Common/drivers/SteadyClock.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <thread>

namespace {
struct Seen
{
    const char* name;
    HostStallMeter* meter;
    quint64 before = 0;
    long long lateSeen = 0;
    long long onTimeSeen = 0;
    long long readNs = 0;
};

long long threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
}

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    HostStallMeter ticker(SteadyClock::shared());
    ticker.start();
    // As a deadline would: the meter ticks only while some wait watches.
    ticker.beginWatch();
    Seen meters[] = {{"ticking thread", &ticker}};
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    long long worstLateUs = 0;
    long long lateOver5Ms = 0;
    long long wakes = 0;
    while (Clock::now() < end) {
        for (Seen& seen : meters)
            seen.before = seen.meter->busyMoments();
        const auto asked = Clock::now() + std::chrono::milliseconds(1);
        std::this_thread::sleep_until(asked);
        const long long lateUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked).count();
        worstLateUs = std::max(worstLateUs, lateUs);
        ++wakes;
        const bool late = lateUs > 5000;
        lateOver5Ms += late;
        for (Seen& seen : meters) {
            const long long cpu = threadCpuNs();
            const bool busy = seen.meter->busyMoments() != seen.before || seen.meter->busyNow();
            seen.readNs += threadCpuNs() - cpu;
            (late ? seen.lateSeen : seen.onTimeSeen) += busy;
        }
    }
    ticker.endWatch();
    ticker.stop();
    std::printf("%d s: %lld wakes of a 1 ms sleeper, worst %.1f ms late, %lld more than 5 ms late\n", seconds, wakes,
                worstLateUs / 1000.0, lateOver5Ms);
    for (const Seen& seen : meters)
        std::printf("  %-17s late wakes seen busy %lld of %lld, wakes on time seen busy %lld of %lld, "
                    "%.2f us of this thread per reading\n",
                    seen.name, seen.lateSeen, lateOver5Ms, seen.onTimeSeen, wakes - lateOver5Ms,
                    seen.readNs / 1000.0 / double(wakes));
    return 0;
}
