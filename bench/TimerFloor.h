#pragma once

// The floor under a 15 ms poll: a thread that only waits on a precise 15 ms
// Qt timer, as the metrology engine's thread does, and does nothing when it
// fires. What it costs is what the wake-ups alone cost on this machine at
// this load (the scheduler, the timer, the event loop); a thread on that
// timer costs its own work above it. Measured beside the engine in the same
// sitting, the difference is the engine's own work.

#include "ThreadRunTime.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>

class TimerFloor
{
public:
    static constexpr int intervalMs = 15;

    TimerFloor()
    {
        // Named before it starts, so the scheduler's files name it too.
        thread.setObjectName(QStringLiteral("Timer floor"));
        ticker.moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, &ticker, [this] {
            tid.store(ThreadRunTime::currentTid());
            auto* timer = new QTimer(&ticker);
            // Gone with its thread, on its thread.
            QObject::connect(&thread, &QThread::finished, timer, &QObject::deleteLater);
            timer->setTimerType(Qt::PreciseTimer);
            timer->start(intervalMs);
        });
        thread.start();
        while (tid.load() == 0)
            QThread::yieldCurrentThread();
    }

    ~TimerFloor()
    {
        thread.quit();
        thread.wait();
    }

    TimerFloor(const TimerFloor&) = delete;
    TimerFloor& operator=(const TimerFloor&) = delete;

    pid_t threadId() const { return tid.load(); }
    ThreadRunTime::Reading reading() const { return ThreadRunTime::Reading::of(tid.load()); }

private:
    QThread thread;
    QObject ticker;
    std::atomic<pid_t> tid{0};
};
