#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/db/results/MeterTestResult.h"
#include "Common/structs/db/results/MetrologyResult.h"

// The arithmetic of the meter test procedures: the snapshot of the live
// metrology results kept with a test, the reference energy of a result by
// its measure type, and the meter's percent error and verdict against it.
class MeterTestArithmetic
{
public:
    MeterTestArithmetic() = delete;

    // Fills the snapshot from the live results; the time-domain pulse count
    // (-1 before the first pulse).
    static qint32 updateMetResults(const MetTdResults& td, const MetFdResults& fd, MetrologyResult& result);
    // The metrology energy the meter is judged against, by measure type.
    static double referenceEnergy(const MeterTestResult& result);
    // percentError of meterMeasured against |reference|, and passed. A
    // reference of nothing gives no countable error: the test fails.
    static void evaluate(MeterTestResult& result, double reference);
};
