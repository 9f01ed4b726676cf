#pragma once

#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdPowerStat.h"
#include "Linux/structs/MetStatsHelper.h"

// Averages and standard deviations of one power pair's per-block values and
// factor; the three phases average as angles.
class MetFdPowerStatsHelper : public MetStatsHelper<I_MetFdPower, MetFdPower, MetFdPowerStat>
{
public:
    explicit MetFdPowerStatsHelper(qint32 bufferSize);
};
