/*
 * Keeps only a count, a sum and a sum of squares, from which the mean, the deviation and the
 * relative errors are worked out on request.
 */
#include "Common/drivers/math/StatsCalculator.h"

#include <cmath>

StatsCalculator::StatsCalculator()
{
    StatsCalculator::clearStats(1);
}

void StatsCalculator::clearStats(double newExpected)
{
    num = 0;
    sum = 0;
    sqSum = 0;
    expected = newExpected;
}

void StatsCalculator::computeStats(double value)
{
    accumulate(value, 1);
}

void StatsCalculator::accumulate(double value, double sign)
{
    num += sign > 0 ? 1 : -1;
    sum += sign * value;
    sqSum += sign * value * value;
}

double StatsCalculator::getAvg() const
{
    return num == 0 ? 0.0 : sum / num;
}

double StatsCalculator::getStdev() const
{
    if (num < 2)
        return 0;
    // The count becomes a double before it is multiplied: as 32-bit integers, n * (n - 1) would
    // overflow from 46342 samples on.
    const double n = num;
    // The absolute value absorbs rounding that would make the variance negative.
    return std::sqrt(std::abs((n * sqSum - sum * sum) / (n * (n - 1))));
}

double StatsCalculator::getStdevPpm() const
{
    return getStdev() * 1000000 / std::abs(getAvg());
}

double StatsCalculator::getPercentError() const
{
    return (getAvg() - expected) / expected * 100;
}

double StatsCalculator::getErrorPpm() const
{
    return (getAvg() - expected) / expected * 1000000;
}
