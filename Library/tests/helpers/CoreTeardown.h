#pragma once

#include "Common/drivers/ThreadedWorker.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

// A test's core deleted on its own thread once its set-up is over, then its
// thread ended. The set-up takes queued calls between its workers' starts,
// so a delete queued while a start that the test gave up on still runs would
// run inside that set-up, which then goes on with workers already gone.
template<typename Core>
void deleteCoreOnItsThread(Core*& core, int threadWaitMs = 5000)
{
    if (!core)
        return;
    ThreadedWorker* worker = core;
    core = nullptr;
    if (worker->hasStarted()
        && !QTest::qWaitFor([worker] { return worker->isInitialized(); }, ThreadedWorker::defaultStartTimeoutMs))
        qWarning() << worker->objectName() << "still starting when deleted";
    QThread* thread = worker->thread();
    if (thread == QThread::currentThread()) {
        delete worker;
        return;
    }
    QMetaObject::invokeMethod(worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait(threadWaitMs);
    QCoreApplication::processEvents();
}
