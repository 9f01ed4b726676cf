/*
 * One counter serves both directions: it counts reports in a row that speak against the present
 * state, so a report that agrees with the state, or a change of state, sets it back to 0.
 */
#include "workers/BatteryRule.h"

BatteryRule::Change BatteryRule::report(const BatteryInfo& battery)
{
    const bool good = battery.charging || battery.percentCharge >= goodPercent;
    if (unitLowBat) {
        if (!good) {
            batCnt = 0;
            return Change::None;
        }
        if (++batCnt < goodConfirmations)
            return Change::None;
        batCnt = 0;
        unitLowBat = false;
        return Change::BecameEnough;
    }
    if (good) {
        batCnt = 0;
        return Change::None;
    }
    // Bad, bad, good, bad leaves the count at 1, not 3.
    if (++batCnt < lowConfirmations)
        return Change::None;
    batCnt = 0;
    unitLowBat = true;
    return Change::BecameLow;
}
