#include "workers/ThermalRule.h"

ThermalRule::Change ThermalRule::report(const DromilTemperatures& temps, double cutoff, double restore)
{
    if (unitTooHot) {
        if (!temps.isCoolEnough(restore))
            return Change::None;
        unitTooHot = false;
        hotCnt = 0;
        return Change::BecameCool;
    }
    if (!temps.isTooHot(cutoff)) {
        hotCnt = 0;
        return Change::None;
    }
    if (++hotCnt < confirmations)
        return Change::None;
    unitTooHot = true;
    return Change::BecameHot;
}
