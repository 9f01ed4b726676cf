#include "Common/drivers/math/BufferedStatsCalculator.h"

BufferedStatsCalculator::BufferedStatsCalculator(qint32 buffSize)
{
    // Clears with the expected value the base constructor set.
    resizeBuffer(buffSize);
}

void BufferedStatsCalculator::clearStats(double newExpected)
{
    StatsCalculator::clearStats(newExpected);
    index = 0;
}

void BufferedStatsCalculator::computeStats(double value)
{
    double& slot = buffer[index];
    if (num == buffer.size()) {
        --num;
        sum -= slot;
        sqSum -= slot * slot;
    }
    slot = value;
    index = (index + 1) % buffer.size();
    StatsCalculator::computeStats(value);
}

void BufferedStatsCalculator::resizeBuffer(qint32 size)
{
    buffer.resize(qMax(size, 1));
    clearStats(expected);
}
