#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/db/results/MetrologyResult.h"

// The live metrology a meter test keeps with its result: each power pair's
// RMS values, phases and energies, the totals, and the six channels' RMS
// values and phases. Time, frequency and pulses are the program's to fill:
// each counts them its own way.
class MetrologySnapshot
{
public:
    MetrologySnapshot() = delete;

    static void fill(const MetTdResults& td, const MetFdResults& fd, MetrologyResult& result);
};
