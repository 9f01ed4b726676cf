#include "PlatformSelector.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

std::shared_ptr<SimPlatformFactory> PlatformSelector::select(bool simulate)
{
    if (!simulate) {
        PlatformFactory::set(nullptr);
        return nullptr;
    }
    auto simulated = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(simulated);
    return simulated;
}
