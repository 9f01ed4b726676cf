// A plain program: how often the host-stall meter calls the host busy, and
// how late an ordinary thread that sleeps 1 ms wakes meanwhile. Run it on a
// quiet machine and beside `stress-ng --cpu $((2 * $(nproc)))`.
//   bench_HostStallMeter [SECONDS]
#include "Common/drivers/HostStallMeter.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    HostStallMeter& meter = HostStallMeter::shared();
    meter.start();
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    long long worstLateUs = 0;
    long long lateOver5Ms = 0;
    long long lateOver5MsSeen = 0;
    long long wakes = 0;
    while (Clock::now() < end) {
        const quint64 before = meter.busyMoments();
        const auto asked = Clock::now() + std::chrono::milliseconds(1);
        std::this_thread::sleep_until(asked);
        const long long lateUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked).count();
        worstLateUs = std::max(worstLateUs, lateUs);
        ++wakes;
        if (lateUs > 5000) {
            ++lateOver5Ms;
            if (meter.busyMoments() != before || meter.busyNow())
                ++lateOver5MsSeen;
        }
    }
    const quint64 moments = meter.busyMoments();
    meter.stop();
    std::printf("%d s: %llu busy moments (%.1f/s); %lld wakes of a 1 ms sleeper, worst %.1f ms late, "
                "%lld more than 5 ms late, %lld of them seen busy by the meter\n",
                seconds, static_cast<unsigned long long>(moments), double(moments) / seconds, wakes,
                worstLateUs / 1000.0, lateOver5Ms, lateOver5MsSeen);
    return 0;
}
