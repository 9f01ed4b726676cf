#pragma once

#include "Common/drivers/math/RingStats.h"
#include "Common/drivers/math/StatsCalculator.h"

// StatsCalculator over the last buffSize values (at least 1), expected 1.
class BufferedStatsCalculator : public RingStats<StatsCalculator>
{
public:
    explicit BufferedStatsCalculator(qint32 buffSize);
};
