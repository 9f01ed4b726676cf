#include "DeviceDeadline.h"

#include "Common/drivers/HostStallMeter.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/WatchdogGrace.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<const I_HostLoad*> chosenLoad{nullptr};
std::atomic<bool> ending{false};

const I_HostLoad* defaultLoad()
{
    const I_HostLoad* load = chosenLoad.load();
    return load ? load : &HostStallMeter::shared();
}
}

void DeviceDeadline::setProcessLoad(const I_HostLoad* load)
{
    chosenLoad = load;
}

const I_HostLoad& DeviceDeadline::processLoad()
{
    return *defaultLoad();
}

bool DeviceDeadline::isPast(qint64 elapsedMs, qint64 definedMs, qint64 graceMs, bool hostWasBusy)
{
    if (elapsedMs < definedMs)
        return false;
    return graceMs <= 0 || !hostWasBusy || elapsedMs >= definedMs + graceMs;
}

DeviceDeadline::DeviceDeadline(qint64 definedMs, std::shared_ptr<I_Clock> clockToUse, const I_HostLoad* hostLoad)
    : DeviceDeadline(definedMs, WatchdogGrace::graceMs(), std::move(clockToUse), hostLoad)
{
    followsProcessGrace = true;
}

qint64 DeviceDeadline::graceMs() const
{
    return followsProcessGrace && ending.load() ? 0 : grace;
}

void DeviceDeadline::endWaits()
{
    ending = true;
}

DeviceDeadline::DeviceDeadline(qint64 definedMs, qint64 graceMs, std::shared_ptr<I_Clock> clockToUse,
                               const I_HostLoad* hostLoad)
    : clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      load(hostLoad ? hostLoad : defaultLoad()),
      defined(std::max<qint64>(0, definedMs)),
      grace(std::max<qint64>(0, graceMs)),
      startMs(clock->nowMs()),
      busyAtStart(load->busyMoments())
{
}

void DeviceDeadline::restart()
{
    startMs = clock->nowMs();
    busyAtStart = load->busyMoments();
    hostSeenBusy = false;
}

qint64 DeviceDeadline::elapsedMs() const
{
    return clock->nowMs() - startMs;
}

bool DeviceDeadline::hasExpired() const
{
    const qint64 elapsed = elapsedMs();
    const qint64 allowed = graceMs();
    if (elapsed < defined || allowed == 0)
        return elapsed >= defined;
    if (!hostSeenBusy)
        hostSeenBusy = load->busyMoments() != busyAtStart || load->busyNow();
    return isPast(elapsed, defined, allowed, hostSeenBusy);
}

qint64 DeviceDeadline::nextWaitMs() const
{
    const qint64 elapsed = elapsedMs();
    if (elapsed < defined)
        return defined - elapsed;
    if (hasExpired())
        return 0;
    return std::min(pollAfterDefinedMs, defined + graceMs() - elapsed);
}
