#include "HostStallWatch.h"

#include "Common/drivers/HostStallMeter.h"

HostStallWatch::HostStallWatch(bool watchingNow)
{
    watch(watchingNow);
}

HostStallWatch::HostStallWatch(const HostStallWatch& other)
{
    watch(other.watching);
}

HostStallWatch& HostStallWatch::operator=(const HostStallWatch& other)
{
    watch(other.watching);
    return *this;
}

HostStallWatch::~HostStallWatch()
{
    watch(false);
}

void HostStallWatch::watch(bool on)
{
    if (on == watching)
        return;
    watching = on;
    if (on)
        HostStallMeter::shared().beginWatch();
    else
        HostStallMeter::shared().endWatch();
}
