/*
 * Holds the fan's state between ticks: 280 A keeps a running fan on but starts none.
 */
#include "workers/FanRule.h"

bool FanRule::update(double maxGfciTemp, double avgCurrent)
{
    if (!running)
        running = avgCurrent >= onAmps || maxGfciTemp > boardDegC;
    else if (maxGfciTemp < boardDegC && avgCurrent < offAmps)
        running = false;
    return running;
}
