#pragma once

#include "Common/drivers/math/RingStats.h"
#include "Common/drivers/math/StatsCalculatorPhase.h"

// StatsCalculatorPhase over the last buffSize angles (at least 1), expected 0.
class BufferedStatsCalculatorPhase : public RingStats<StatsCalculatorPhase>
{
public:
    BufferedStatsCalculatorPhase(qint32 buffSize, bool zeroTo360);
};
