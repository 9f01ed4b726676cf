#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/EvseCharger.h"
#include "Projects/Dromil/DromilConfig.h"

class SimDromilScenario;

// What makes a fresh scratch root a calibrated charger tester: the
// configuration (main board, the four port types, the model) and the
// metrology calibrations, the unit's and each family's, of the simulated
// converters, dated today, and a database holding the charger the scenario
// stands the unit at. Only what is missing is written, so a unit set up by
// hand keeps its files and its database.
class SimDromilSeed
{
public:
    SimDromilSeed() = delete;

    static const QString chargerSerial;

    static DromilConfig configuration();
    // One port, of the type the scenario's charger offers, the charger's
    // own ground-fault rating (not its breaker's trip current) and a site
    // at the scenario's GPS fix.
    static EvseCharger charger(const SimDromilScenario& scenario);
    static ErrorCodeString seed(const SimDromilScenario& scenario);

private:
    static ErrorCodeString seedCalibrations();
    static ErrorCodeString seedDatabase(const SimDromilScenario& scenario);
};
