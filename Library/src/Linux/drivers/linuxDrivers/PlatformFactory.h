#pragma once

#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"

#include <memory>

// The process-wide platform implementation. It is the Linux one unless the
// start-up code installs another (the simulated platform, see
// Sim/PlatformSelector.h) before any worker opens a device.
class PlatformFactory
{
public:
    static std::shared_ptr<I_PlatformFactory> get();
    // A null factory puts the Linux one back.
    static void set(std::shared_ptr<I_PlatformFactory> factory);
};
