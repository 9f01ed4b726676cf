#include "HostStallMeter.h"

#include "Common/drivers/HostCpuPressure.h"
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
    // The process's meter ticks. The kernel's account counts every task kept
    // waiting, also those pinned to crowded processors while others stand
    // free for this program's threads: a host it calls busy would stretch
    // every probe of an absent board by the grace (a meter test board then
    // took seconds to find its sockets beside a 2-core build).
    static HostStallMeter meter(QString(), SteadyClock::shared());
    return meter;
}

HostStallMeter::HostStallMeter(const QString& pressureFile, std::shared_ptr<I_Clock> clockToUse)
    : pressure(pressureFile), recentPressure(pressureFile), pressureReadable(pressure.isReadable()),
      clock(std::move(clockToUse))
{
}

HostStallMeter::~HostStallMeter()
{
    stop();
}

void HostStallMeter::start()
{
    std::lock_guard<std::mutex> locker(control);
    if (running.exchange(true))
        return;
    if (pressureReadable)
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
    if (!pressureReadable || !running.load())
        return moments.load();
    // Readings close together (the bytes of one chunk, the waits of one
    // frame) share one, for as long as the ticking thread would sleep: a
    // stall shows as soon as that thread would have seen it.
    const qint64 now = clock->nowMs();
    if (now - readAtMs.load() < tickMs && !unreadable.load())
        return readMoments.load();
    const std::optional<quint64> waited = pressure.waitedUs();
    unreadable = !waited;
    if (!waited)
        return moments.load();
    readMoments = *waited / (lateMs * 1000);
    readAtMs = now;
    return readMoments.load();
}

bool HostStallMeter::busyNow() const
{
    if (!running.load())
        return false;
    // Crowded lately, on whichever processors.
    if (recentPressure.busy())
        return true;
    // The account includes a wait still going on, so busyMoments has it
    // already; one it could not read is a busy host: the grace, not a fault.
    if (pressureReadable)
        return unreadable.load();
    // A meter that has not woken for a while is starved right now.
    return clock->nowMs() - lastWakeMs.load() > tickMs + lateMs;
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
