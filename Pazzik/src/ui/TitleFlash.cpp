/*
 * Counts statuses so that a flashing header changes colour on every fifth one.
 */
#include "TitleFlash.h"

bool TitleFlash::next(bool flashing, bool voltageOn, bool alertNow)
{
    if (!flashing)
        return voltageOn;
    if (!voltageOn) {
        // From zero, the first change comes at the fifth status with voltage on.
        counter = 0;
        return false;
    }
    counter = (counter + 1) % period;
    return counter == 0 ? !alertNow : alertNow;
}
