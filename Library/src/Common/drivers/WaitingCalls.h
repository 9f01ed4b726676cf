#pragma once

#include "Common/drivers/I_Clock.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

// Calls that other threads leave for a worker which runs them when it next
// acts for its own reasons (a result, a queued call, its watchdog) instead of
// being woken for each: a monitor's readings ten or thirty times a second
// would otherwise wake the core more often than its own results do. Every
// call runs, in the order posted. post() says once when the oldest waiting
// call has waited past the limit, so that a worker with nothing else to do
// is woken then. Safe from any thread; runAll() on the worker's own.
class WaitingCalls
{
public:
    static constexpr qint64 defaultWakeAfterMs = 250;

    explicit WaitingCalls(std::shared_ptr<I_Clock> clock, qint64 wakeAfterMs = defaultWakeAfterMs);

    // True when the poster should wake the worker now.
    bool post(std::function<void()> call);
    // Runs what waits; calls posted meanwhile wait for the next run.
    void runAll();

private:
    const std::shared_ptr<I_Clock> clock;
    const qint64 wakeAfterMs;
    QMutex mutex;
    std::vector<std::function<void()>> calls;
    qint64 oldestPostedMs = 0;
    bool wakeAsked = false;
};
