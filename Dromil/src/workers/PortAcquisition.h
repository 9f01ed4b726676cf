#pragma once

#include "Common/structs/MetAcquire.h"
#include "Common/structs/staticStructs/PortType.h"

// The acquisition the test flows ask of the engine for a port: its power
// pairs follow the port's type alone (the DC channels 6 and 7 for every DC
// family, three phases for CCS2 and GB/T AC, phase A otherwise), the
// fundamental the unit's line frequency.
class PortAcquisition
{
public:
    PortAcquisition() = delete;

    static MetAcquire forPort(PortType::PORT_TYPE type, bool use50Hz);
    // Before any port is selected: phase A only, armed at the start.
    static MetAcquire atStart();
};
