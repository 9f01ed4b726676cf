#pragma once

#include "workers/sequencer/EvseCheck.h"

class I_EvseBench;

// The checks before a test that draws from the charger through a load box
// (the load and GFCI trip tests): an idle controller, the GFCI board found
// and monitoring, a load box (not the MITM cable) monitoring, a dead line.
class EvseStartChecks
{
public:
    EvseStartChecks() = delete;

    static EvseCheck controllerAndGfciBoard(const I_EvseBench& bench);
    static EvseCheck loadBoxAndLine(I_EvseBench& bench, bool dcPort);
};
