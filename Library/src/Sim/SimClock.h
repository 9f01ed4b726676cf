#pragma once

#include "Common/drivers/I_Clock.h"

#include <atomic>

// Virtual time: it stands still until someone sleeps on it or advances it, and
// sleeping returns at once. Device models that take time (an erase that keeps
// a chip busy for seconds) read the same clock as the driver that waits on
// them, so such waits cost no real time. Thread-safe.
class SimClock : public I_Clock
{
public:
    qint64 nowMs() const override { return now.load(); }
    void sleepMs(qint64 ms) override { advance(ms); }

    void advance(qint64 ms)
    {
        if (ms > 0)
            now += ms;
    }

private:
    std::atomic<qint64> now{0};
};
