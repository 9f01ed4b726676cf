#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/workers/M4HeartbeatCheck.h"

#include <memory>

class M4MemoryMapper;

// How a unit monitor watches the companion core: the heartbeat counter that
// opens the shared window is read at every tick and judged by
// M4HeartbeatCheck. The window is mapped by the first tick, on the monitor's
// thread. With a clock, a tick that comes no later than the previous one
// only keeps the value; without one, every tick after the first counts.
class CompanionCoreWatch
{
public:
    // What a tick does while the window cannot be mapped.
    enum class MissingWindow {
        Skipped, // nothing: there is no counter to judge
        Silent,  // the counter stands still: an outage follows
    };

    CompanionCoreWatch(int ticksForOutage, int periodMs, std::shared_ptr<I_Clock> clock,
                       MissingWindow missing = MissingWindow::Skipped);
    ~CompanionCoreWatch();

    // One read; true when an outage starts with it.
    bool tick();

    // The error every program reports when an outage starts.
    static ErrorCodeString outage();

private:
    bool counts(qint64 now) const;

    std::shared_ptr<I_Clock> clock;
    MissingWindow missing;
    std::unique_ptr<M4MemoryMapper> window;
    M4HeartbeatCheck heartbeat;
    bool ticked = false;
    qint64 lastTickMs = 0;
};
