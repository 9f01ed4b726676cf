#pragma once

// A program's metrology engine with its polls watched, for the benchmarks
// that run an engine on its simulated companion core in real time, and the
// small helpers they share.

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

// CPU seconds of the calling thread.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs `f` in the thread of `object` and returns once it has.
inline void inThread(QObject* object, const std::function<void()>& f)
{
    QMetaObject::invokeMethod(object, f, Qt::BlockingQueuedConnection);
}

// "--name N" on the command line, else the fallback.
inline int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

// While `watching`: the worst gap between two polls and the fullest the ring
// was found at one; the frequency-domain results throughout.
template<typename Engine>
class WatchedEngine : public Engine
{
public:
    WatchedEngine()
    {
        QObject::connect(this->checkRawDataTimer, &QTimer::timeout, this, [this] {
            const qint64 now = sincePoll.nsecsElapsed();
            if (polls > 0 && watching)
                worstGapNs = std::max(worstGapNs, now - lastPollNs);
            lastPollNs = now;
            ++polls;
            if (watching)
                fullestWords = std::max(fullestWords, this->getNumAvailableData());
        }, Qt::DirectConnection);
        QObject::connect(this, &Engine::fdMeasured, this, [this] { ++fdCount; }, Qt::DirectConnection);
        sincePoll.start();
    }

    qint64 samplesTaken() const { return this->vecCounter; }

    QElapsedTimer sincePoll;
    bool watching = false;
    qint64 lastPollNs = 0;
    qint64 polls = 0;
    qint64 worstGapNs = 0;
    qint32 fullestWords = 0;
    long fdCount = 0;
};
