#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultTargets.h"

class M4Simulator;
class SimConsoleBoards;
class SimConsoleHardware;

// The console's simulated devices by the names a scenario's "faults" give
// them: the main-board FPGA, the nine temperature sensors, the two boards on
// the board bus and the companion core the sample-stream simulator plays.
// Hands each fault of a plan to its device.
class SimConsoleFaults
{
public:
    static const SimFaultCatalogue& catalogue();
    // Front ends 0 to 5, then the CT inputs A to C, as SimConsoleHardware orders them.
    static const QStringList sensorNames;

    // Without a simulator the companion core's faults find no device: they
    // are logged and left out.
    SimConsoleFaults(SimConsoleHardware& hardware, SimConsoleBoards& boards, M4Simulator* simulator);

    // Clears the faults of the plan applied before.
    void apply(const SimFaultPlan& plan);

private:
    SimFaultTargets targets;
};
