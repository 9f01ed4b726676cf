#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/MeterStation.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "sim/SimKevaruScenario.h"

// What makes a fresh scratch root a calibrated field tester: the
// configuration with the boards' serial and part numbers, the metrology
// calibration of the simulated unit dated today, the generator's factory
// calibration, and in the database a
// station whose service and meter are those of the scenario. Only what is
// missing is written, so a unit set up by hand keeps its files.
class SimKevaruSeed
{
public:
    SimKevaruSeed() = delete;

    static KevaruConfig_2_0_0 configuration();
    // The scenario's site as a stored station; its key is fixed, so the same
    // station is found again in every run.
    static MeterStation station(const SimKevaruScenario& scenario);
    // The system path of the station's JSON form, for clients that set it.
    static const QString stationFile;

    static ErrorCodeString seed(const SimKevaruScenario& scenario);
};
