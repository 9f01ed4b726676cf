#pragma once

#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/db/results/MeterTestResult.h"
#include "Projects/Pazzik/PazzikStatus.h"

// What the result page's measurement panel shows, from one source: the
// live averages of the status while a test runs, the result's own snapshot
// once it has finished or when it is reviewed.
struct TestMeasurements
{
    // Channels 0 to 5: Va, Vb, Vc, Ia, Ib, Ic; Va's phase is the reference, 0.
    double rms[6] = {0, 0, 0, 0, 0, 0};
    double phase[6] = {0, 0, 0, 0, 0, 0};
    // The voltages of the form's three power pairs.
    double pairRms[3] = {0, 0, 0};
    double pairPhase[3] = {0, 0, 0};
    double frequency = 60;
    // What the generator was set to drive.
    WfgTarget target;

    static TestMeasurements live(const PazzikStatus& status);
    static TestMeasurements stored(const MeterTestResult& result);
};
