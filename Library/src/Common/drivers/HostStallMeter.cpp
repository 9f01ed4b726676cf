#include "HostStallMeter.h"

#include "Common/drivers/SteadyClock.h"

#include <chrono>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

namespace {
void lowestPriority()
{
    sched_param none{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
        setpriority(PRIO_PROCESS, 0, 19);
}
}

HostStallMeter& HostStallMeter::shared()
{
    // A ticking thread rather than the kernel's pressure account: that
    // account also counts tasks pinned to crowded processors while others
    // stand free for this program's threads, and a host it calls busy would
    // stretch every probe of an absent board by the grace.
    static HostStallMeter meter(SteadyClock::shared());
    return meter;
}

HostStallMeter::HostStallMeter(std::shared_ptr<I_Clock> clockToUse) : clock(std::move(clockToUse)) {}

HostStallMeter::~HostStallMeter()
{
    stop();
}

void HostStallMeter::start()
{
    std::lock_guard<std::mutex> locker(control);
    if (running.exchange(true))
        return;
    lastWakeMs = clock->nowMs();
    thread = std::thread([this] { run(); });
}

void HostStallMeter::stop()
{
    std::lock_guard<std::mutex> locker(control);
    running = false;
    if (!thread.joinable())
        return;
    // On a saturated host an idle-class thread may wait long for a processor:
    // let it end now instead of holding up whoever stops it.
    sched_param normal{};
    pthread_setschedparam(thread.native_handle(), SCHED_OTHER, &normal);
    thread.join();
}

quint64 HostStallMeter::busyMoments() const
{
    return moments.load();
}

bool HostStallMeter::busyNow() const
{
    return running.load() && clock->nowMs() - lastWakeMs.load() > tickMs + lateMs;
}

void HostStallMeter::run()
{
    lowestPriority();
    while (running.load()) {
        const qint64 before = clock->nowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(tickMs));
        const qint64 now = clock->nowMs();
        if (now - before > tickMs + lateMs)
            ++moments;
        lastWakeMs = now;
    }
}
