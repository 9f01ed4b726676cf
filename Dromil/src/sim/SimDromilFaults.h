#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultTargets.h"

class SimDromilBench;

// The simulated charger tester's devices by the names a scenario's "faults"
// give them: the four boards on the peripheral line ("gfci", "dornel7",
// "dornel5", "mitm"), each with the board faults of the frame and the old
// firmware a unit may leave the factory with, the load boxes' own faults (a
// failed self-test, a drop to idle) and the charger's ("neverTrips").
class SimDromilFaults
{
public:
    static const SimFaultCatalogue& catalogue();
    static const QStringList boardDevices;

    explicit SimDromilFaults(SimDromilBench& bench);

    // Clears the faults of the plan applied before.
    void apply(const SimFaultPlan& plan);

private:
    SimFaultTargets targets;
};
