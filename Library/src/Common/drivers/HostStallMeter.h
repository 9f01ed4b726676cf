#pragma once

#include "Common/drivers/CpuPressure.h"
#include "Common/drivers/HostCpuPressure.h"
#include "Common/drivers/I_Clock.h"
#include "Common/drivers/I_HostLoad.h"

#include <QString>

#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

// Tells a busy host from a quiet one for the deadlines of simulated devices.
// Where the kernel keeps an account of processor pressure (CpuPressure) it
// is read when a deadline asks: every lateMs that some ready thread waited
// for a processor is one busy moment, so a thread of a simulated board could
// have been kept waiting between two readings that differ, and nothing wakes
// while no deadline asks. Without that account a thread of the lowest
// scheduling class wakes every tickMs instead; it only runs on a processor
// nothing else wants, so a late wake-up means that every processor was
// taken then. Either way busyNow() also asks the kernel's pressure of the
// last seconds (HostCpuPressure), which tells of processors crowded while
// the meter found a free one. Runs only while a simulated platform does.
class HostStallMeter : public I_HostLoad
{
public:
    static constexpr int tickMs = 5;
    // A wake-up later than this is the host's doing, not the timer's; as
    // long a wait for a processor is one busy moment.
    static constexpr int lateMs = 3;

    static HostStallMeter& shared();

    // A meter on the given pressure account and clock (a test's); shared()
    // reads the host's on the steady clock.
    HostStallMeter(const QString& pressureFile, std::shared_ptr<I_Clock> clock);
    ~HostStallMeter() override;

    void start();
    void stop();
    bool isRunning() const { return running.load(); }
    // False while the ticking thread stands in for the kernel's account.
    bool readsPressure() const { return pressureReadable; }

    quint64 busyMoments() const override;
    // Asked after busyMoments, as a deadline does: on the account, whether
    // that reading failed.
    bool busyNow() const override;

private:
    void run();

    CpuPressure pressure;
    HostCpuPressure recentPressure;
    const bool pressureReadable;
    const std::shared_ptr<I_Clock> clock;
    std::mutex control;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<qint64> lastWakeMs{0};
    std::atomic<quint64> moments{0};
    mutable std::atomic<bool> unreadable{false};
    mutable std::atomic<quint64> readMoments{0};
    mutable std::atomic<qint64> readAtMs{std::numeric_limits<qint64>::min() / 2};
};
