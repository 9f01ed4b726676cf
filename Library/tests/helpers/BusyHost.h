#pragma once

#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/I_HostLoad.h"
#include "Common/drivers/WatchdogGrace.h"

#include <atomic>

// A host load a test drives: a busy moment now and then, or busy for a while.
class ScriptedHostLoad : public I_HostLoad
{
public:
    void busyMoment() { ++moments; }
    void setBusy(bool busy) { now = busy; }
    quint64 busyMoments() const override { return moments.load(); }
    bool busyNow() const override { return now.load(); }

private:
    std::atomic<quint64> moments{0};
    std::atomic<bool> now{false};
};

// For one test: the process's device deadlines see this grace and a host
// that is always busy (or always quiet); both are put back when it ends.
class BusyHost : public I_HostLoad
{
public:
    explicit BusyHost(qint64 graceMs, bool busy = true) : busy(busy)
    {
        WatchdogGrace::setGraceMs(graceMs);
        DeviceDeadline::setProcessLoad(this);
    }
    ~BusyHost() override
    {
        DeviceDeadline::setProcessLoad(nullptr);
        WatchdogGrace::setGraceMs(0);
    }
    quint64 busyMoments() const override { return 0; }
    bool busyNow() const override { return busy; }

private:
    const bool busy;
};
