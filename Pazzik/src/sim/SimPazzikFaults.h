#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultPlan.h"

class SimPazzikBoards;
class SimPazzikCompanionCore;
class SimPazzikConverters;

// The simulated meter test board's faults by the names a scenario's "faults"
// give them: the companion core's ("m4": a stalled stream, a frozen
// heartbeat, one stray word, a lost frame, an image that does not load) and
// the main-board FPGA's ("fpga": still to be programmed, so it runs nothing;
// its converters' clock lost, so they trickle too slowly for a result)
// the generator's ("wfg": a FIFO index that stands, a broken current loop)
// and the serial bus's ("socket1" to "socket4": a module that answers
// nothing; "bus": every board answers late).
class SimPazzikFaults
{
public:
    static const SimFaultCatalogue& catalogue();

    // Clears what a plan applied before switched on, then applies this one.
    static void apply(const SimFaultPlan& plan, SimPazzikCompanionCore& core, SimPazzikConverters& fpga);
    // The bus's part of a plan, on the boards that are there.
    static void applyToBus(const SimFaultPlan& plan, SimPazzikBoards& boards);
};
