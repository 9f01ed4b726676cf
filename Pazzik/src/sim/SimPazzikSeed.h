#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "sim/SimPazzikScenario.h"

// What makes a fresh scratch root a set-up meter test board of the
// scenario's model: the configuration (product, serial, a main-board part
// number that fits the model, one socket per scenario socket), the
// metrology calibration of the simulated converters dated today, the
// generator's calibration for the unit, and the
// device-tree volume holding the model's tree. Only what is missing is
// written, so a unit set up by hand keeps its files.
class SimPazzikSeed
{
public:
    SimPazzikSeed() = delete;

    static const QString calibrationModel;
    static const QString unitSerial;

    static PazzikConfig configuration(const SimPazzikScenario& scenario);
    static ErrorCodeString seed(const SimPazzikScenario& scenario);
};
