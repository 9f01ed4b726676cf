#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/I_HostLoad.h"

#include <QtGlobal>

#include <memory>

// The one rule for a deadline that guards a simulated device (a board's
// reply, an acknowledgement, a heartbeat, feedback, a frame): it expires at
// its defined time when the host had a processor free all along, since the
// device then had its chance to answer; on a busy host it waits up to the
// grace (WatchdogGrace) longer, and a device still silent then is at fault.
// With no grace (the instrument) it is the defined deadline, nothing else.
class DeviceDeadline
{
public:
    // Longest single wait once the defined time has passed, so that a host
    // that turns out quiet ends the wait soon.
    static constexpr qint64 pollAfterDefinedMs = 10;

    // Starts now; clock and load default to the process's own.
    explicit DeviceDeadline(qint64 definedMs, std::shared_ptr<I_Clock> clock = nullptr,
                            const I_HostLoad* load = nullptr);
    // As above with an explicit grace instead of the process's.
    DeviceDeadline(qint64 definedMs, qint64 graceMs, std::shared_ptr<I_Clock> clock, const I_HostLoad* load);

    // What every deadline without a load of its own asks (null: the
    // process's HostStallMeter), so that a test can show a busy host.
    static void setProcessLoad(const I_HostLoad* load);
    static const I_HostLoad& processLoad();

    // The rule itself, for a caller that measures the wait on its own
    // (a gap between two bytes): past the defined time on a quiet host,
    // past the defined time and the grace on a busy one.
    static bool isPast(qint64 elapsedMs, qint64 definedMs, qint64 graceMs, bool hostWasBusy);

    // The same wait begun again now, as a new deadline would be, without
    // taking the clock and the load anew.
    void restart();

    bool hasExpired() const;
    // How long the next blocking wait may last before hasExpired is asked
    // again; 0 once expired.
    qint64 nextWaitMs() const;
    qint64 elapsedMs() const;

    qint64 definedMs() const { return defined; }
    // The process's grace, or none once the program is ending.
    qint64 graceMs() const;

    // The program is ending: every deadline on the process's grace falls
    // back to its defined time, so that no worker waits on a late device.
    static void endWaits();

private:
    std::shared_ptr<I_Clock> clock;
    const I_HostLoad* load;
    qint64 defined;
    qint64 grace;
    qint64 startMs;
    quint64 busyAtStart;
    // A host seen busy in the wait stays so for it: the rest of the grace
    // asks the load no more.
    mutable bool hostSeenBusy = false;
    bool followsProcessGrace = false;
};
