#pragma once

#include "Sim/SimClock.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVector>

// Virtual time that keeps every pause asked of it, so a test can tell a
// retry's pauses from a wait's rounds.
class RecordingClock : public SimClock
{
public:
    void sleepMs(qint64 ms) override
    {
        {
            QMutexLocker locker(&mutex);
            pauses.append(ms);
        }
        SimClock::sleepMs(ms);
    }

    int countOf(qint64 ms) const
    {
        QMutexLocker locker(&mutex);
        return int(std::count(pauses.cbegin(), pauses.cend(), ms));
    }

    void forget()
    {
        QMutexLocker locker(&mutex);
        pauses.clear();
    }

private:
    mutable QMutex mutex;
    QVector<qint64> pauses;
};
