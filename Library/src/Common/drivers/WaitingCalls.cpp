/*
 * Gathers calls under a mutex and runs them outside it, from a list swapped out first, so a
 * running call can itself post without deadlock.
 */
#include "Common/drivers/WaitingCalls.h"

#include <QMutexLocker>

#include <utility>

WaitingCalls::WaitingCalls(std::shared_ptr<I_Clock> clockToUse, qint64 wakeAfter)
    : clock(std::move(clockToUse)), wakeAfterMs(wakeAfter)
{
}

bool WaitingCalls::post(std::function<void()> call)
{
    const qint64 now = clock->nowMs();
    QMutexLocker locker(&mutex);
    if (calls.empty())
        oldestPostedMs = now;
    calls.push_back(std::move(call));
    // With a limit of 250 and the oldest call posted at 1000, a post at 1249 gives false and one
    // at 1250 true.
    if (wakeAsked || now - oldestPostedMs < wakeAfterMs)
        return false;
    wakeAsked = true;
    return true;
}

void WaitingCalls::runAll()
{
    std::vector<std::function<void()>> due;
    {
        QMutexLocker locker(&mutex);
        if (calls.empty())
            return;
        due.swap(calls);
        wakeAsked = false;
    }
    for (const std::function<void()>& call : due)
        call();
}
