#pragma once

#include "drivers/deviceDrivers/YarloFpga.h"
#include "sim/SimConsoleHardware.h"
#include "Sim/SimGpioLines.h"
#include "Linux/structs/M4Shared.h"

#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <memory>

// A simulated console for one test: a scratch root, the simulated platform
// installed with the console's devices on it, the FPGA running, and a view
// of the shared memory as the companion core sees it.
class ConsoleHardware
{
public:
    ConsoleHardware()
    {
        PlatformFactory::set(sim);
        SimGpioLines::setLevel(YarloFpga::resetGpio, true);
    }
    ~ConsoleHardware() { PlatformFactory::set(nullptr); }
    ConsoleHardware(const ConsoleHardware&) = delete;
    ConsoleHardware& operator=(const ConsoleHardware&) = delete;

    // Mapped on first use, after the platform is installed.
    M4Shared& shared()
    {
        if (!mapper)
            mapper = std::make_unique<M4MemoryMapper>();
        return *reinterpret_cast<M4Shared*>(mapper->sharedMemPtr);
    }

    ScratchRoot root;
    std::shared_ptr<SimPlatformFactory> sim = std::make_shared<SimPlatformFactory>();
    SimConsoleHardware devices{sim};

private:
    std::unique_ptr<M4MemoryMapper> mapper;
};
