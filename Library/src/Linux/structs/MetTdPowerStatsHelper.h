#pragma once

#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdPowerStat.h"
#include "Linux/structs/MetStatsHelper.h"

// Averages and standard deviations of one power pair's per-cycle values and
// factor. trueVRms and trueIRms have no calculators and stay 0.
class MetTdPowerStatsHelper : public MetStatsHelper<I_MetTdPower, MetTdPower, MetTdPowerStat>
{
public:
    explicit MetTdPowerStatsHelper(qint32 bufferSize);
};
