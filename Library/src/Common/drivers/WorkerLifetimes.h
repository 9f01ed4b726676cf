#pragma once

#include "Common/drivers/ThreadedWorker.h"

#include <initializer_list>

// The core's workers started one after the other, and ended each on its
// own thread before the core goes.
class WorkerLifetimes
{
public:
    WorkerLifetimes() = delete;

    // In the given order, each running before the next starts; missing ones are skipped.
    static void startInOrder(std::initializer_list<ThreadedWorker*> workers);

    // Deletes a worker that runs on a thread other than the owner's and is
    // not its child (a child goes with it), waits until it is gone and
    // forgets it, so nothing after reaches it.
    template<typename Worker>
    static void end(Worker*& worker, const QObject* owner)
    {
        if (endOnItsThread(worker, owner))
            worker = nullptr;
    }

private:
    static bool endOnItsThread(QObject* worker, const QObject* owner);
};
