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
#include "WatchedEngine.h"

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

using Engine = WatchedEngine<MetrologyEngine>;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 60);
    // Long enough for the ring of 512 cycles' power records to go round once.
    const int warmup = argument(argc, argv, "--warmup", 10);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const auto platform = PlatformSelector::select(true);
    SimKevaru unit(platform, SimKevaruScenario());

    // What the core does at start-up: load the companion core, check the FPGA.
    startSimulatedUnit(root.path());

    auto* engine = new Engine();
    // The program's core keeps the last results it was handed, so the engine
    // rewrites its result lists while they are shared.
    MetTdResults heldTd;
    MetFdResults heldFd;
    QObject::connect(engine, &I_MetrologyEngine::tdMeasured, engine,
                     [&](const MetTdResults& results) { heldTd = results; }, Qt::DirectConnection);
    QObject::connect(engine, &I_MetrologyEngine::fdMeasured, engine,
                     [&](const MetFdResults& results) { heldFd = results; }, Qt::DirectConnection);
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
        recordsStart = engine->samplesTaken();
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
        records = engine->samplesTaken() - recordsStart;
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
