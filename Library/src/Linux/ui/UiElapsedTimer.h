#pragma once

#include <QtGlobal>

#include <functional>

// Elapsed-time clock of the user interface (keypad repeat window, combo search,
// network popup hold, screenshot cache). It reads one process-wide monotonic
// source in milliseconds, which tests replace to run time-dependent behaviour
// without waiting. A timer never started counts as long ago.
class UiElapsedTimer
{
public:
    using Source = std::function<qint64()>;

    void start() { startMs = now(); }
    void invalidate() { startMs = -1; }
    bool isValid() const { return startMs >= 0; }
    qint64 elapsed() const;
    // True when the timer was never started or at least ms have passed.
    bool hasExpired(qint64 ms) const { return !isValid() || elapsed() >= ms; }

    static qint64 now();
    // An empty source restores the steady clock.
    static void setSource(Source source);

private:
    qint64 startMs = -1;
};
