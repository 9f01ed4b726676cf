#pragma once

#include "Common/drivers/I_Clock.h"

#include <QtGlobal>

#include <memory>

// Elapsed-time measure of the user interface (keypad repeat window, combo
// search, network popup hold, screenshot cache). Every instance reads one
// process-wide clock, the steady clock unless a test or simulation installs a
// virtual one. A timer never started counts as long ago.
class UiElapsedTimer
{
public:
    void start() { startMs = now(); started = true; }
    void invalidate() { started = false; }
    bool isValid() const { return started; }
    qint64 elapsed() const;
    // True when the timer was never started or at least ms have passed.
    bool hasExpired(qint64 ms) const { return !started || elapsed() >= ms; }

    static qint64 now();
    // A null clock restores the steady clock.
    static void setClock(std::shared_ptr<I_Clock> clock);

private:
    qint64 startMs = 0;
    bool started = false;
};
