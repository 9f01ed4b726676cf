#pragma once

#include "Sim/SimPlatformFactory.h"

#include <memory>

// The one place that chooses between the instrument's devices and simulated
// ones. Called once at start-up (--simulate), before any worker opens a device.
class PlatformSelector
{
public:
    // Installs the simulated platform when simulate is set (and returns it, so
    // the simulated instrument can put its device models on it), else the
    // Linux one (and returns null).
    static std::shared_ptr<SimPlatformFactory> select(bool simulate);
};
