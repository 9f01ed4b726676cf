#pragma once

#include <functional>

// One of a unit monitor's polls, run on the heartbeat's tick once every so
// many ticks: the polls share the heartbeat's wake-ups of the monitor's
// thread instead of each waking it on a timer of its own. Started and
// stopped like a timer.
class PacedPoll
{
public:
    PacedPoll(int everyTicks, std::function<void()> run);

    void start();
    void stop() { active = false; }
    bool isActive() const { return active; }

    // One heartbeat tick: runs the poll when its period is up.
    void tick();

private:
    int everyTicks;
    std::function<void()> run;
    int ticksLeft = 0;
    bool active = false;
};
