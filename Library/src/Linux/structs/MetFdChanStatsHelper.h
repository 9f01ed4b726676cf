#pragma once

#include "Common/structs/MetFdChan.h"
#include "Common/structs/MetFdChanStat.h"
#include "Linux/structs/MetStatsHelper.h"

// Averages and standard deviations of one ADC channel's per-block values; the
// phase averages as an angle.
class MetFdChanStatsHelper : public MetStatsHelper<I_MetFdChan, MetFdChan, MetFdChanStat>
{
public:
    explicit MetFdChanStatsHelper(qint32 bufferSize);
};
