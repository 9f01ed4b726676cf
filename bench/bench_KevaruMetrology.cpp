// The field tester's metrology engine on the simulated companion core, in
// real time: the core writes 15,360 records a second into the shared ring on
// its own thread while the engine polls it every 15 ms on its own, with three
// power pairs and an acquisition that summarises without end.
//
//   bench_KevaruMetrology [--seconds N] [--warmup N]
//
// Reports the engine thread's CPU seconds per second (its share of one core),
// the worst gap between two polls and the fullest the ring was found, against
// the ring's 3,306 records (215 ms at 60 Hz), records dropped or bridged, and
// the heap allocations the engine thread made after the warm-up (every
// malloc, calloc and realloc on that thread is counted).

#include "Common/drivers/RootPath.h"
#include "Sim/PlatformSelector.h"
#include "drivers/MBoardFpga.h"
#include "sim/SimKevaru.h"
#include "sim/SimKevaruPhysics.h"
#include "workers/MetrologyEngine.h"
#include "SimKevaruStartUp.h"
#include "ThreadAllocations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// ---- allocation counting on one thread --------------------------------------

using ThreadAllocations::allocations;
using ThreadAllocations::counting;
using ThreadAllocations::countThisThread;

// ---- the engine, with its polls watched ---------------------------------------

namespace {
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class WatchedEngine : public MetrologyEngine
{
public:
    WatchedEngine()
    {
        connect(checkRawDataTimer, &QTimer::timeout, this, [this] {
            const qint64 now = sincePoll.nsecsElapsed();
            if (polls > 0 && watching)
                worstGapNs = std::max(worstGapNs, now - lastPollNs);
            lastPollNs = now;
            ++polls;
            if (watching)
                fullestWords = std::max(fullestWords, getNumAvailableData());
        }, Qt::DirectConnection);
        connect(this, &I_MetrologyEngine::fdMeasured, this, [this] { ++fdCount; }, Qt::DirectConnection);
        sincePoll.start();
    }

    QElapsedTimer sincePoll;
    bool watching = false;
    qint64 lastPollNs = 0;
    qint64 polls = 0;
    qint64 worstGapNs = 0;
    qint32 fullestWords = 0;
    long fdCount = 0;
    using I_MetrologyEngine::vecCounter;
};

void inThread(QObject* object, const std::function<void()>& f)
{
    QMetaObject::invokeMethod(object, f, Qt::BlockingQueuedConnection);
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 60);
    const int warmup = argument(argc, argv, "--warmup", 5);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const auto platform = PlatformSelector::select(true);
    SimKevaru unit(platform, SimKevaruScenario());

    // What the core does at start-up: load the companion core, check the FPGA.
    startSimulatedUnit(root.path());

    auto* engine = new WatchedEngine();
    engine->startWorker(true);
    MetAcquire acquire;
    for (int p = 0; p < 3; ++p)
        acquire.powerPair[p] = MetPowerPair(true, p, NA, 3 + p, NA, 1.0);
    inThread(engine, [&] {
        engine->setAdcEnabled(true);
        engine->setAndStartAcquire(acquire, true, eLambda());
        countThisThread = true;
    });
    unit.companionCore().startRealTime();

    QThread::sleep(ulong(warmup));
    double cpuStart = 0;
    qint64 recordsStart = 0;
    long fdStart = 0;
    inThread(engine, [&] {
        cpuStart = threadSeconds();
        recordsStart = engine->vecCounter;
        fdStart = engine->fdCount;
        engine->watching = true;
        counting = true;
    });
    QThread::sleep(ulong(seconds));
    double cpuEnd = 0;
    qint64 records = 0;
    long fds = 0;
    inThread(engine, [&] {
        counting = false;
        engine->watching = false;
        cpuEnd = threadSeconds();
        records = engine->vecCounter - recordsStart;
        fds = engine->fdCount - fdStart;
    });
    unit.companionCore().stop();

    const double cpu = cpuEnd - cpuStart;
    std::printf("real time: %d s after %d s of warm-up; the core wrote %lld records, dropped %lld\n", seconds, warmup,
                static_cast<long long>(unit.companionCore().recordsWritten()),
                static_cast<long long>(unit.companionCore().recordsDropped()));
    std::printf("engine: %lld records (%.0f a second), %ld frequency-domain results (%.2f a second)\n",
                static_cast<long long>(records), double(records) / seconds, fds, double(fds) / seconds);
    std::printf("engine CPU: %.3f s, %.2f %% of one core\n", cpu, 100 * cpu / seconds);
    std::printf("worst gap between polls: %.1f ms (the ring holds 215 ms at 60 Hz)\n", engine->worstGapNs / 1e6);
    std::printf("fullest ring at a poll: %d words, %.1f ms of records\n", engine->fullestWords,
                engine->fullestWords / 12.0 / 15.360);
    std::printf("allocations on the engine thread in the steady state: %ld\n", allocations.load());

    QPointer<QThread> thread = engine->thread();
    engine->deleteLater();
    if (thread)
        thread->wait();
    return 0;
}
