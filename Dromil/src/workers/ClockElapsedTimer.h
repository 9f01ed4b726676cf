#pragma once

#include "Common/drivers/I_Clock.h"

#include <memory>

// An elapsed-time counter on an injected clock: invalid until started, so a
// machine's step timing can run on a virtual clock in tests.
class ClockElapsedTimer
{
public:
    explicit ClockElapsedTimer(std::shared_ptr<I_Clock> clock) : clock(std::move(clock)) {}

    void start() { startMs = clock->nowMs(); }
    void invalidate() { startMs = -1; }
    bool isValid() const { return startMs >= 0; }
    // 0 while invalid.
    qint64 elapsed() const { return isValid() ? clock->nowMs() - startMs : 0; }

private:
    std::shared_ptr<I_Clock> clock;
    qint64 startMs = -1;
};
