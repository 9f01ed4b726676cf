#include "PlatformSelector.h"

#include "Common/drivers/HostStallMeter.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

std::shared_ptr<SimPlatformFactory> PlatformSelector::select(bool simulate)
{
    // Simulated devices run on the host's threads: their deadlines allow for
    // a busy host (DeviceDeadline); the instrument keeps them as defined.
    WatchdogGrace::setSimulatedPlatform(simulate);
    if (!simulate) {
        HostStallMeter::shared().stop();
        PlatformFactory::set(nullptr);
        return nullptr;
    }
    HostStallMeter::shared().start();
    auto simulated = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(simulated);
    return simulated;
}
