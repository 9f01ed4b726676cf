#pragma once

#include "Common/drivers/I_Clock.h"

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

// Virtual time shared by a waiting side (the poller) and a working side (a
// run in its own thread): time moves only when every active side sleeps,
// to the earliest wake-up, so the two interleave as on real time but
// without spending it. The working side is active while `workerActive`
// says so; the waiting side while it has entered. Actions set for a time
// run, on whichever thread moves time there, once it is reached.
class LockstepClock
{
public:
    enum Side { Poller = 0, Worker = 1 };

    explicit LockstepClock(std::function<bool()> workerActive) : active(std::move(workerActive)) {}

    I_Clock& side(Side which) { return which == Poller ? poller : worker; }
    std::shared_ptr<I_Clock> shared(Side which)
    {
        return std::shared_ptr<I_Clock>(&side(which), [](I_Clock*) {});
    }

    void enter() { setPolling(true); }
    void leave() { setPolling(false); }

    qint64 now() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return current;
    }

    void at(qint64 time, std::function<void()> action)
    {
        std::lock_guard<std::mutex> lock(mutex);
        actions.emplace(time, std::move(action));
    }

private:
    class View : public I_Clock
    {
    public:
        View(LockstepClock& owner, Side which) : clock(owner), who(which) {}
        qint64 nowMs() const override { return clock.now(); }
        void sleepMs(qint64 ms) override { clock.sleep(who, ms); }

    private:
        LockstepClock& clock;
        Side who;
    };

    void setPolling(bool on)
    {
        std::lock_guard<std::mutex> lock(mutex);
        polling = on;
        changed.notify_all();
    }

    // A side whose wake-up has come is awake until it has run again.
    bool asleep(Side who) const
    {
        const bool sleeping = wake[who] > current;
        if (who == Poller)
            return !polling || sleeping;
        return !active() || sleeping;
    }

    void sleep(Side who, qint64 ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake[who] = current + qMax<qint64>(0, ms);
        while (current < wake[who]) {
            if (asleep(Poller) && asleep(Worker)) {
                qint64 next = wake[who];
                for (const qint64 other : wake) {
                    if (other > current && other < next)
                        next = other;
                }
                advanceTo(next, lock);
                changed.notify_all();
                continue;
            }
            // The worker's end is a flag of its own, not told to this clock.
            changed.wait_for(lock, std::chrono::milliseconds(2));
        }
        wake[who] = -1;
        changed.notify_all();
    }

    void advanceTo(qint64 next, std::unique_lock<std::mutex>& lock)
    {
        current = next;
        while (!actions.empty() && actions.begin()->first <= current) {
            auto action = actions.begin()->second;
            actions.erase(actions.begin());
            lock.unlock();
            action();
            lock.lock();
        }
    }

    std::function<bool()> active;
    mutable std::mutex mutex;
    std::condition_variable changed;
    qint64 current = 0;
    qint64 wake[2] = {-1, -1};
    bool polling = false;
    std::multimap<qint64, std::function<void()>> actions;
    View poller{*this, Poller};
    View worker{*this, Worker};
};
