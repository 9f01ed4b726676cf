#pragma once

#include "Common/structs/MetFdChan.h"
#include "Common/structs/MetFdChanSummary.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdPowerSummary.h"
#include "Common/structs/MetTdChan.h"
#include "Common/structs/MetTdChanSummary.h"
#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdPowerSummary.h"

// Folds one cycle or block into the summaries of a measuring window. The
// window so far weighs `weightSoFar` cycles or blocks, the new one `weight`
// (its fraction inside the window): means become (weightSoFar * S + weight *
// I) / (weightSoFar + weight), energies and seconds grow by weight * I,
// extremes keep the larger or smaller, phases are vector means of phasors
// whose lengths are the AC RMS values.
class MetSummaryFolder
{
public:
    MetSummaryFolder() = delete;

    // Extremes start from -DBL_MAX and +DBL_MAX, not from the records'
    // defaults, so that an all-negative window reports its true maximum.
    static void startTdChan(MetTdChanSummary& summary);
    static void startTdPower(MetTdPowerSummary& summary);

    static void foldTdChan(MetTdChanSummary& summary, const MetTdChan& inst, double weightSoFar, double weight);
    static void foldTdPower(MetTdPowerSummary& summary, const MetTdPower& inst, double weightSoFar, double weight,
                            qint32 pulses);
    static void foldFdChan(MetFdChanSummary& summary, const MetFdChan& inst, double weightSoFar, double weight);
    static void foldFdPower(MetFdPowerSummary& summary, const MetFdPower& inst, double weightSoFar, double weight,
                            qint32 pulses, double factor);
};
