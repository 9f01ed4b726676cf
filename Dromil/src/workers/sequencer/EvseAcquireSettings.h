#pragma once

#include "Common/structs/MetAcquire.h"
#include "Common/structs/staticStructs/PortType.h"

// The acquisition a test runs on a port: the power pairs follow the port's
// family (the DC pair, one AC phase, or three), at 50 or 60 Hz.
class EvseAcquireSettings
{
public:
    EvseAcquireSettings() = delete;

    static MetAcquire forPort(PortType::PORT_TYPE type, bool use50Hz);
};
