#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/I_HostLoad.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// Tells a busy host from a quiet one for the deadlines of simulated devices.
// A thread of the lowest scheduling class wakes every tickMs; it only runs on
// a processor nothing else wants, so a late wake-up means that every
// processor the program may use was taken then. Runs only while a simulated
// platform does. Every stall longer than tickMs + lateMs is seen: far
// shorter than the shortest deadline it guards (the station line's 30 ms
// gap), and each wake-up costs the host.
class HostStallMeter : public I_HostLoad
{
public:
    static constexpr int tickMs = 10;
    // A wake-up later than this is the host's doing, not the timer's.
    static constexpr int lateMs = 3;

    static HostStallMeter& shared();

    explicit HostStallMeter(std::shared_ptr<I_Clock> clock);
    ~HostStallMeter() override;

    void start();
    void stop();
    bool isRunning() const { return running.load(); }

    quint64 busyMoments() const override;
    // A meter that has not woken for a while is starved right now.
    bool busyNow() const override;

private:
    void run();

    const std::shared_ptr<I_Clock> clock;
    std::mutex control;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<qint64> lastWakeMs{0};
    std::atomic<quint64> moments{0};
};
