/*
 * Tracks overheating by testing only the limit that could end the present state, so 80 °C changes
 * neither state.
 */
#include "workers/ThermalGuard.h"

bool ThermalGuard::update(const YarloTemperatures& temperatures)
{
    if (tooHot) {
        if (temperatures.isCoolEnough(coolBelow)) {
            tooHot = false;
            hotCnt = 0;
        }
    } else if (temperatures.isTooHot(hotAbove)) {
        if (++hotCnt >= reportsToTrip)
            tooHot = true;
    } else {
        hotCnt = 0;
    }
    return tooHot;
}
