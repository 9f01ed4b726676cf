#pragma once

#include "Projects/Yarlo/YarloTemperatures.h"

// Whether the comparator is too hot to measure: hot after three consecutive
// reports with a sensor above 90 °C, cool again on the first report with
// every sensor below 70 °C. A single warm report never trips it.
class ThermalGuard
{
public:
    static constexpr double hotAbove = 90;
    static constexpr double coolBelow = 70;
    static constexpr int reportsToTrip = 3;

    // Takes one report; gives the state after it.
    bool update(const YarloTemperatures& temperatures);
    bool isTooHot() const { return tooHot; }

private:
    int hotCnt = 0;
    bool tooHot = false;
};
