#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>

// Asks the worker on its thread as the core does, through a queued signal,
// so that the answer comes back to this object's thread. The signal is the
// object's own name change (one per request, so no moc is needed here); the
// requests wait in order.
class WorkerRequester : public QObject
{
public:
    void connectTo(QObject* worker)
    {
        QObject::connect(this, &QObject::objectNameChanged, worker, [this](const QString&) { runNext(); });
    }
    void request(const std::function<void()>& job)
    {
        {
            QMutexLocker locker(&mutex);
            jobs.push_back(job);
        }
        setObjectName(QString::number(++sent));
    }

private:
    void runNext()
    {
        std::function<void()> job;
        {
            QMutexLocker locker(&mutex);
            job = jobs.front();
            jobs.pop_front();
        }
        job();
    }

    QMutex mutex;
    std::deque<std::function<void()>> jobs;
    quint64 sent = 0;
};
