#pragma once

// Keeps the process's HostStallMeter ticking while it lives: every wait that
// a busy host may stretch holds one, and the meter rests, waking nothing,
// while none does. A copy watches too.
class HostStallWatch
{
public:
    explicit HostStallWatch(bool watching = true);
    HostStallWatch(const HostStallWatch& other);
    HostStallWatch& operator=(const HostStallWatch& other);
    ~HostStallWatch();

    void watch(bool on);
    bool isWatching() const { return watching; }

private:
    bool watching = false;
};
