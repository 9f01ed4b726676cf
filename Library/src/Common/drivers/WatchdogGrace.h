#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>

// How long the consumers of a simulated device (a companion core's heartbeat
// and samples, a board's reply, an acknowledgement, feedback, a frame) let it
// stay silent beyond its defined time before they call it dead. An instrument keeps its
// defined count of checks: the grace is 0. A simulated core paced by the
// host's clock is a thread the host may deschedule for far longer than a
// real-time processor ever stops; while one runs, the grace is widened so
// that a busy host is not reported as a device error. A real outage (a
// stalled or frozen simulated core) is still reported once it outlasts it.
class WatchdogGrace
{
public:
    // A descheduled thread on a loaded PC (twice as many busy processes as
    // cores) comes back within a few hundred milliseconds; this is well
    // beyond, and still short enough for a stalled core to show soon.
    static constexpr qint64 hostPacedCoreMs = 2000;

    // The bound for every simulated device while the simulated platform is
    // installed; a host stall up to it is not a device fault.
    static constexpr qint64 simulatedDeviceMs = hostPacedCoreMs;

    static qint64 graceMs()
    {
        return std::max(grace.load(std::memory_order_relaxed), platformGrace.load(std::memory_order_relaxed));
    }
    // The grace a running host-paced core asks for.
    static void setGraceMs(qint64 ms) { grace.store(ms > 0 ? ms : 0, std::memory_order_relaxed); }
    // Set by the platform choice: simulatedDeviceMs on the simulated one, 0
    // on the instrument.
    static void setSimulatedPlatform(bool simulated)
    {
        platformGrace.store(simulated ? simulatedDeviceMs : 0, std::memory_order_relaxed);
    }

    // Consecutive silent checks, `periodMs` apart, that make an outage: the
    // defined count, or more while the grace asks for a longer silence.
    static int checksForOutage(int definedChecks, int periodMs)
    {
        const qint64 ms = graceMs();
        if (ms <= 0 || periodMs <= 0)
            return definedChecks;
        const qint64 forGrace = (ms + periodMs - 1) / periodMs;
        return int(std::min<qint64>(std::max<qint64>(definedChecks, forGrace), 1 << 30));
    }

private:
    inline static std::atomic<qint64> grace{0};
    inline static std::atomic<qint64> platformGrace{0};
};
