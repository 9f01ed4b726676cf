/*
 * Plays the core on its own thread, with the watchdog grace and the waiting writer set before the
 * thread starts and undone after it has ended. The thread object has no guard, so start and stop
 * must not overlap.
 */
#include "Sim/SimRealTimeCoreRun.h"

#include "Common/drivers/WatchdogGrace.h"
#include "Sim/PriorityInheritingMutex.h"
#include "Sim/SimCorePacing.h"
#include "Sim/SimRealTimeThread.h"
#include "Sim/SimSampleRingWriter.h"

#include <mutex>
#include <utility>

SimRealTimeCoreRun::SimRealTimeCoreRun(PriorityInheritingMutex& coreLock, SimSampleRingWriter& ringWriter,
                                       Advance advanceBy)
    : lock(coreLock), writer(ringWriter), advance(std::move(advanceBy))
{
}

SimRealTimeCoreRun::~SimRealTimeCoreRun()
{
    stop();
}

void SimRealTimeCoreRun::start()
{
    // Sets and tests the flag in one step.
    if (running.exchange(true))
        return;
    WatchdogGrace::setGraceMs(WatchdogGrace::hostPacedCoreMs);
    {
        std::lock_guard<PriorityInheritingMutex> locker(lock);
        writer.setWhenFull(SimSampleRingWriter::WhenFull::Wait);
    }
    thread = std::thread([this] {
        SimRealTimeThread::raiseCurrentIfAllowed();
        SimCorePacing::run(running, advance);
    });
}

void SimRealTimeCoreRun::stop()
{
    // Cleared before the join, as the pacing loop is given this flag to run by. Without a thread
    // to join, the settings are left alone.
    running = false;
    if (!thread.joinable())
        return;
    thread.join();
    WatchdogGrace::setGraceMs(0);
    std::lock_guard<PriorityInheritingMutex> locker(lock);
    writer.setWhenFull(SimSampleRingWriter::WhenFull::Drop);
}
