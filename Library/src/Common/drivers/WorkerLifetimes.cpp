/*
 * Starts workers one by one, and ends one by queuing its deletion on its own thread while a local
 * event loop keeps the caller's events running.
 */
#include "Common/drivers/WorkerLifetimes.h"

#include <QCoreApplication>
#include <QEventLoop>

void WorkerLifetimes::startInOrder(std::initializer_list<ThreadedWorker*> workers)
{
    for (ThreadedWorker* worker : workers) {
        if (!worker)
            continue;
        worker->startWorkerBlocking();
        QCoreApplication::processEvents();
    }
}

bool WorkerLifetimes::endOnItsThread(QObject* worker, const QObject* owner)
{
    if (!worker || worker->parent() == owner || worker->thread() == owner->thread())
        return false;
    QEventLoop waiting;
    // The quit arrives as a queued event, so a worker destroyed before exec begins still ends the
    // loop.
    QObject::connect(worker, &QObject::destroyed, &waiting, &QEventLoop::quit);
    QMetaObject::invokeMethod(worker, "deleteLater", Qt::QueuedConnection);
    waiting.exec();
    return true;
}
