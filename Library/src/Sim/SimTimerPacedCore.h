#pragma once

#include "Common/drivers/I_Clock.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Sim/SimSampleRingWriter.h"

#include <memory>

class I_SimRingPhysics;
class QObject;
class QTimer;

// The companion core as a program's own simulator worker plays it on a host
// timer, in the real core's shared window: the ring's writer over that
// window (it does not look at the reader, its count restarts with every run
// of the ring, one heartbeat step per tick), the tick timer on the
// simulator's clock, and the take-over that stops
// the real core and, while this one plays, lets the companion core's
// watchdogs allow a host stall (WatchdogGrace), as a busy host delays the
// timer, not a real core.
class SimTimerPacedCore
{
public:
    // The timer, a child of the simulator, fires every tickMs once started;
    // the clock (null: the steady one) is the ring's time base.
    SimTimerPacedCore(const SampleRingLayout& layout, I_SimRingPhysics& physics, std::shared_ptr<I_Clock> clock,
                      QObject* simulator, int tickMs);
    // The watchdogs as the instrument has them again.
    ~SimTimerPacedCore();

    SimTimerPacedCore(const SimTimerPacedCore&) = delete;
    SimTimerPacedCore& operator=(const SimTimerPacedCore&) = delete;

    // Null when the window could not be mapped.
    void* window() const { return mapper.sharedMemPtr; }
    SimSampleRingWriter& ringWriter() { return writer; }
    const SimSampleRingWriter& ringWriter() const { return writer; }

    QTimer* ticks() const { return timer; }
    qint64 nowNs() const { return clock->nowMs() * 1000000; }

    // On the simulator's thread, before its first tick.
    void takeOver();
    void startTicks();

private:
    std::shared_ptr<I_Clock> clock;
    QTimer* timer;
    const int tickMs;
    M4MemoryMapper mapper;
    SimSampleRingWriter writer;
    bool widenedGrace = false;
};
