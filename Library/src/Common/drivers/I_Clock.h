#pragma once

#include <QtGlobal>

// Monotonic time and sleeping, given to code that waits on hardware for long
// or must bound a wait, so that a test or simulation can run such waits on a
// virtual clock in no real time.
class I_Clock
{
public:
    virtual ~I_Clock() = default;

    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual qint64 nowMs() const = 0;
    virtual void sleepMs(qint64 ms) = 0;
};
