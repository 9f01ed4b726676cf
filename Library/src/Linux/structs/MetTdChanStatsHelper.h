#pragma once

#include "Common/structs/MetTdChan.h"
#include "Common/structs/MetTdChanStat.h"
#include "Linux/structs/MetStatsHelper.h"

// Averages and standard deviations of one ADC channel's per-cycle values.
class MetTdChanStatsHelper : public MetStatsHelper<I_MetTdChan, MetTdChan, MetTdChanStat>
{
public:
    explicit MetTdChanStatsHelper(qint32 bufferSize);
};
