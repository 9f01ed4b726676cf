/*
 * Moves a worker object to a thread of its own and runs its set-up there. The thread's started
 * signal calls initialize, which runs _initialize, sets initializedFlag and wakes a starter
 * blocked in startWorker. The worker's destruction quits the thread, which then deletes itself.
 * Answers go the other way: answerTarget picks the requester and postAnswer queues the callback on
 * its thread.
 */
#include "ThreadedWorker.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <sched.h>

ThreadedWorker::ThreadedWorker(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

ThreadedWorker::~ThreadedWorker()
{
    if (startedFlag && initializedFlag)
        qInfo() << Q_FUNC_INFO << objectName();
}

void ThreadedWorker::destroyAndWait(ThreadedWorker* worker)
{
    if (!worker)
        return;
    // Read before the deletion is posted, since the worker may be gone by the time the wait
    // begins.
    const QPointer<QThread> thread = worker->thread();
    if (!worker->hasStarted() || thread == QThread::currentThread()) {
        delete worker;
        return;
    }
    // The worker's destruction ends its thread.
    worker->deleteLater();
    if (thread)
        thread->wait();
}

void ThreadedWorker::setAffinity(qint32 core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (core >= 0 && core < CPU_SETSIZE)
        CPU_SET(core, &set);
    // Process id 0 means the calling thread.
    sched_setaffinity(0, sizeof(set), &set);
}

ErrorCodeString ThreadedWorker::startWorker(bool blocking, int timeoutMs)
{
    // The atomic exchange lets one caller through even when several threads start the worker
    // together.
    if (startedFlag.exchange(true))
        return ErrorCodeString();
    qInfo() << Q_FUNC_INFO << objectName();

    auto* thread = new QThread();
    thread->setObjectName(objectName());
    // quit() is thread-safe; a direct call still ends the thread when the
    // starting thread has no event loop running any more.
    connect(this, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::started, this, &ThreadedWorker::initialize);
    // An object with a parent cannot be moved to another thread.
    setParent(nullptr);
    moveToThread(thread);
    thread->start(QThread::InheritPriority);

    if (!blocking)
        return ErrorCodeString();
    QMutexLocker locker(&initMutex);
    const QDeadlineTimer deadline(timeoutMs);
    // The flag is tested before each wait: set-up may have finished before the lock was taken, and
    // a wake-up alone proves nothing.
    while (!initializedFlag) {
        if (!initDone.wait(&initMutex, deadline))
            break;
    }
    if (initializedFlag)
        return ErrorCodeString();
    return ErrorCodeString(ERR_THREAD_FAILED_TO_START,
                           QStringLiteral("Worker \"%1\" did not initialize within %2 ms")
                               .arg(objectName())
                               .arg(timeoutMs));
}

void ThreadedWorker::startWorkerNonBlocking()
{
    startWorker(false);
}

ErrorCodeString ThreadedWorker::startWorkerBlocking()
{
    return startWorker(true);
}

void ThreadedWorker::initialize()
{
    _initialize();
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the starter's
        // test and its wait.
        QMutexLocker locker(&initMutex);
        initializedFlag = true;
        initDone.wakeAll();
    }
    emit initialized();
}

QObject* ThreadedWorker::answerTarget(QObject* requester) const
{
    if (requester && requester->thread() == thread()) {
        qWarning() << Q_FUNC_INFO << objectName() << "dropped an answer: its sender" << requester
                   << "lives in the worker's own thread";
        return nullptr;
    }
    return requester;
}

void ThreadedWorker::postAnswer(const QPointer<QObject>& requester, std::function<void()> answer)
{
    // A zero-delay timer bound to the requester runs in its thread and is
    // discarded with it if it is destroyed first.
    if (requester)
        QTimer::singleShot(0, requester.data(), std::move(answer));
}
