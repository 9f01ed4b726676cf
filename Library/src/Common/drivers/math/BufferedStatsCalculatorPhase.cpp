#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"

BufferedStatsCalculatorPhase::BufferedStatsCalculatorPhase(qint32 buffSize, bool zeroTo360)
    : StatsCalculatorPhase(zeroTo360)
{
    // Clears with the expected value the base constructor set.
    resizeBuffer(buffSize);
}

void BufferedStatsCalculatorPhase::clearStats(double newExpected)
{
    StatsCalculatorPhase::clearStats(newExpected);
    index = 0;
}

void BufferedStatsCalculatorPhase::computeStats(double angle)
{
    double& slot = buffer[index];
    if (num == buffer.size())
        accumulate(slot, -1);
    slot = angle;
    index = (index + 1) % buffer.size();
    accumulate(angle, 1);
}

void BufferedStatsCalculatorPhase::resizeBuffer(qint32 size)
{
    buffer.resize(qMax(size, 1));
    clearStats(expected);
}
