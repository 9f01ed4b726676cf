#pragma once

#include "Common/drivers/I_HostLoad.h"

#include <atomic>
#include <mutex>
#include <thread>

// Tells a busy host from a quiet one for the deadlines of simulated devices.
// A thread of the lowest scheduling class wakes every few milliseconds; it
// only runs on a processor nothing else wants, so a late wake-up means that
// every processor was taken then, and a thread of a simulated board could
// have been kept waiting as long. A processor may stay free for the meter
// while others are crowded, so busyNow() also asks the kernel's CPU pressure
// (HostCpuPressure). Runs only while a simulated platform does. Every stall
// longer than tickMs + lateMs is seen: far shorter than the shortest
// deadline it guards (30 ms), and each wake-up costs the host.
class HostStallMeter : public I_HostLoad
{
public:
    static constexpr int tickMs = 10;
    // A wake-up later than this is the host's doing, not the timer's.
    static constexpr int lateMs = 3;

    static HostStallMeter& shared();

    ~HostStallMeter() override;

    void start();
    void stop();
    bool isRunning() const { return running.load(); }

    quint64 busyMoments() const override { return moments.load(); }
    bool busyNow() const override;

private:
    HostStallMeter() = default;
    void run();

    std::mutex control;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<qint64> lastWakeMs{0};
    std::atomic<quint64> moments{0};
};
