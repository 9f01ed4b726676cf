/*
 * Counts ticks down while active and refills the count before running the callback; with 3, every
 * third tick runs.
 */
#include "Linux/workers/PacedPoll.h"

#include <algorithm>
#include <utility>

PacedPoll::PacedPoll(int ticks, std::function<void()> poll) : everyTicks(std::max(1, ticks)), run(std::move(poll))
{
}

void PacedPoll::start()
{
    active = true;
    ticksLeft = everyTicks;
}

void PacedPoll::tick()
{
    if (!active || --ticksLeft > 0)
        return;
    ticksLeft = everyTicks;
    run();
}
