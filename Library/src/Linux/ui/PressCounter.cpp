#include "PressCounter.h"

#include "UiElapsedTimer.h"

PressCounter::PressCounter(int needed, qint64 maxGapMs, Clock clock)
    : needed(needed)
    , maxGapMs(maxGapMs)
{
    setClock(std::move(clock));
}

void PressCounter::setClock(Clock clock)
{
    now = clock ? std::move(clock) : Clock([] { return UiElapsedTimer::now(); });
    pressedBefore = false;
    pressedCntr = 0;
}

bool PressCounter::press()
{
    const qint64 at = now();
    if (!pressedBefore || at - lastPressMs > maxGapMs)
        pressedCntr = 0;
    pressedBefore = true;
    lastPressMs = at;
    if (pressedCntr + 1 >= needed) {
        pressedCntr = 0;
        return true;
    }
    ++pressedCntr;
    return false;
}
