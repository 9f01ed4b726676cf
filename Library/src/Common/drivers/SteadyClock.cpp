/*
 * Counts milliseconds on an elapsed timer started by the constructor, so readings compare only
 * within one instance, such as the one shared() makes.
 */
#include "SteadyClock.h"

#include <QThread>

SteadyClock::SteadyClock()
{
    timer.start();
}

qint64 SteadyClock::nowMs() const
{
    return timer.elapsed();
}

void SteadyClock::sleepMs(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

std::shared_ptr<I_Clock> SteadyClock::shared()
{
    static const std::shared_ptr<I_Clock> instance = std::make_shared<SteadyClock>();
    return instance;
}
