#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultTargets.h"

class SimKevaru;

// The field tester's simulated devices by the names a scenario's "faults"
// give them: the companion core, the two FPGAs, the battery, the seven
// temperature sensors, the probe memories, the two converters, the GPS
// receiver and the physical memory. Hands each fault of a plan to its device.
class SimKevaruFaults
{
public:
    static const SimFaultCatalogue& catalogue();
    // In SimKevaru's order of its sensors.
    static const QStringList sensorNames;

    explicit SimKevaruFaults(SimKevaru& unit);

    // Clears the faults of the plan applied before.
    void apply(const SimFaultPlan& plan);

private:
    void addCompanionCore(SimKevaru& unit);
    void addGps(SimKevaru& unit);

    SimFaultTargets targets;
};
