#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dromil/DromilConfig.h"

// What makes a fresh scratch root a calibrated charger tester: the
// configuration (main board, the four port types, the model) and the
// metrology calibrations, the unit's and each family's, of the simulated
// converters, dated today. Only what is missing is written, so a unit set up
// by hand keeps its files.
class SimDromilSeed
{
public:
    SimDromilSeed() = delete;

    static DromilConfig configuration();
    static ErrorCodeString seed();
};
