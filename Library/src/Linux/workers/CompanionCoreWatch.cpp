/*
 * Turns a counter in memory shared with the companion core into a single signal at the start of an
 * outage. A tick maps the window if needed, reads the counter, lets the heartbeat check judge it,
 * then remembers its own time for the next tick.
 */
#include "Linux/workers/CompanionCoreWatch.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"

#include <utility>

CompanionCoreWatch::CompanionCoreWatch(int ticksForOutage, int periodMs, std::shared_ptr<I_Clock> clock,
                                       MissingWindow missing)
    : clock(std::move(clock)), missing(missing), heartbeat(ticksForOutage, periodMs)
{
}

// Defined here because the header only forward-declares M4MemoryMapper, and the unique_ptr needs
// the complete type to delete it.
CompanionCoreWatch::~CompanionCoreWatch() = default;

ErrorCodeString CompanionCoreWatch::outage()
{
    return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal M4 error!"));
}

bool CompanionCoreWatch::counts(qint64 now) const
{
    // The first tick has no earlier value to compare with, so it never counts. With a clock, two
    // ticks within the same millisecond count once.
    return ticked && (!clock || now - lastTickMs >= 1);
}

bool CompanionCoreWatch::tick()
{
    if (!window)
        window = std::make_unique<M4MemoryMapper>();
    // Returning here leaves ticked and lastTickMs untouched, so the first tick that does find a
    // window is still treated as the first.
    if (!window->sharedMemPtr && missing == MissingWindow::Skipped)
        return false;
    // The counter opens the window: its low half, little-endian, which the
    // companion core writes as one aligned word.
    const quint32 value = window->sharedMemPtr
                              ? __atomic_load_n(reinterpret_cast<const quint32*>(window->sharedMemPtr), __ATOMIC_RELAXED)
                              : heartbeat.lastValue();
    const qint64 now = clock ? clock->nowMs() : 0;
    const bool started = heartbeat.check(value, counts(now)) == M4HeartbeatCheck::Verdict::OutageStarted;
    ticked = true;
    lastTickMs = now;
    return started;
}
