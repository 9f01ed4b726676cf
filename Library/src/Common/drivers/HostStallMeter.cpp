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
    {
        std::lock_guard<std::mutex> resting(rest);
        running = false;
    }
    watched.notify_all();
    if (!thread.joinable())
        return;
    // On a saturated host an idle-class thread may wait long for a processor:
    // let it end now instead of holding up whoever stops it.
    sched_param normal{};
    pthread_setschedparam(thread.native_handle(), SCHED_OTHER, &normal);
    thread.join();
}

void HostStallMeter::beginWatch()
{
    if (watchers.fetch_add(1) != 0)
        return;
    // A rest is not a stall: the wait is judged from now on.
    lastWakeMs = clock->nowMs();
    {
        std::lock_guard<std::mutex> resting(rest);
    }
    watched.notify_one();
}

void HostStallMeter::endWatch()
{
    watchers.fetch_sub(1);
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
        if (watchers.load() == 0) {
            std::unique_lock<std::mutex> resting(rest);
            watched.wait(resting, [this] { return !running.load() || watchers.load() > 0; });
            // Woken late by the first watch: no processor was free for it.
            const qint64 now = clock->nowMs();
            if (now - lastWakeMs.load() > tickMs + lateMs)
                ++moments;
            lastWakeMs = now;
            continue;
        }
        const qint64 before = clock->nowMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(tickMs));
        const qint64 now = clock->nowMs();
        if (now - before > tickMs + lateMs)
            ++moments;
        lastWakeMs = now;
    }
}
