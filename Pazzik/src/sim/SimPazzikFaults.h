#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultPlan.h"

class SimPazzikCompanionCore;
class SimPazzikConverters;

// The simulated meter test board's faults by the names a scenario's "faults"
// give them: the companion core's ("m4": a stalled stream, a frozen
// heartbeat, one stray word, a lost frame, an image that does not load) and
// the main-board FPGA's ("fpga": still to be programmed, so it runs nothing)
// and the generator's ("wfg": a FIFO index that stands, a broken current loop).
class SimPazzikFaults
{
public:
    static const SimFaultCatalogue& catalogue();

    // Clears what a plan applied before switched on, then applies this one.
    static void apply(const SimFaultPlan& plan, SimPazzikCompanionCore& core, SimPazzikConverters& fpga);
};
