/*
 * Each update() stores one target in a ring of 15 and returns the duty to set, if it is to change.
 */
#include "workers/BacklightRule.h"

#include <cmath>
#include <numeric>

double BacklightRule::targetFor(double volts)
{
    if (volts < 0)
        return minBrightness;
    if (volts > maxVoltage)
        return 100.0;
    // 1.4 V, half the range, gives 40 + 60 * 0.5 = 70.
    return minBrightness + (100.0 - minBrightness) * volts / maxVoltage;
}

double BacklightRule::average() const
{
    return std::accumulate(prevLightSensorValues.begin(), prevLightSensorValues.end(), 0.0) / numAvgs;
}

std::optional<double> BacklightRule::update(double volts, bool autoAdjust, double level, double presentDuty)
{
    // Stored in manual mode as well, so the ring is up to date when automatic adjustment returns.
    prevLightSensorValues[size_t(arrayIndex)] = targetFor(volts);
    arrayIndex = (arrayIndex + 1) % numAvgs;
    if (!autoAdjust) {
        if (presentDuty != level)
            return level;
        return std::nullopt;
    }
    const double target = average();
    // From a duty of 70, an average of 72 does nothing but 73 starts the creep, which then carries
    // on although less than 3 points remain.
    if (std::fabs(target - presentDuty) >= startStep)
        isAdjusting = true;
    else if (!isAdjusting)
        return std::nullopt;
    const double next = presentDuty + (presentDuty < target ? step : -step);
    if (std::fabs(target - next) < step)
        isAdjusting = false;
    return next;
}
