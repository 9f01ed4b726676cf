#pragma once

#include <array>
#include <optional>

// The display's backlight from the light sensor: each reading gives a target
// duty on a straight line from 40 % in the dark (0 V) to 100 % at 2.8 V, the
// last 15 targets are averaged, and the duty creeps 0.1 point a step towards
// the average once it is 3 points or more away, until it is within 0.1 point.
// Without automatic adjustment the duty is the user's level.
class BacklightRule
{
public:
    static constexpr double minBrightness = 40.0;
    static constexpr double maxVoltage = 2.8;
    static constexpr int numAvgs = 15;
    static constexpr double startStep = 3.0;
    static constexpr double step = 0.1;

    static double targetFor(double volts);

    // The duty to set now, or none when it stays as it is.
    std::optional<double> update(double volts, bool autoAdjust, double level, double presentDuty);
    bool adjusting() const { return isAdjusting; }

private:
    double average() const;

    std::array<double, numAvgs> prevLightSensorValues{};
    int arrayIndex = 0;
    bool isAdjusting = false;
};
