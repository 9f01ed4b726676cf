// The charger tester's metrology engine on its companion-core simulator, in
// real time: M4Simulator writes 15,360 frames a second of a 240 V, 32 A
// charger into the shared ring on its own real-time thread while the engine
// polls it every 15 ms on its own, with the charger's pair and an
// acquisition that summarises without end.
//
//   bench_DromilMetrology [--seconds N] [--warmup N]
//
// The warm-up (10 s) outlasts the engine's first round of its power-result
// rings (512 time-domain results, about 8.5 s at 60 Hz), which allocate the
// result's sample lists once.
// Reports the engine thread's CPU seconds per second (its share of one core),
// the worst gap between two polls and the fullest the ring was found, against
// the ring's 5,734 frames (373 ms at 60 Hz), frames the engine missed, and the
// heap allocations the engine thread made after the warm-up (every malloc,
// calloc and realloc on that thread is counted).

#include "Common/drivers/RootPath.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDromilCalibration.h"
#include "sim/SimDromilInstrument.h"
#include "sim/SimDromilSampler.h"
#include "sim/SimDromilScenario.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"
#include "ThreadAllocations.h"
#include "WatchedEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using ThreadAllocations::allocations;
using ThreadAllocations::counting;
using ThreadAllocations::countThisThread;

using Engine = WatchedEngine<MetrologyEngine>;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 60);
    const int warmup = argument(argc, argv, "--warmup", 10);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const std::shared_ptr<SimPlatformFactory> platform = PlatformSelector::select(true);
    if (!platform) {
        std::fprintf(stderr, "no simulated platform\n");
        return 1;
    }

    // A charger in a session: the vehicle in state C, the load drawing 32 A.
    auto model = std::make_shared<SimChargerModel>();
    GfciProxStruct vehicle;
    vehicle.ena0vPullUp = vehicle.ena2k74OhmResistor = vehicle.ena1k3OhmResistor = true;
    model->setSwitches(vehicle);
    SimDromilInstrument instrument(platform, model, SteadyClock::shared());
    instrument.setScenario(SimDromilScenario());
    instrument.setLoad([] { return 32.0; }, [] { return 0.0; });

    auto* engine = new Engine();
    engine->startWorker(true);
    MetAcquire acquire;
    acquire.powerPair[0] = MetPowerPair(true, SimDromilSampler::VA, NA, SimDromilSampler::IA, NA, 1.0);
    acquire.powerPair[1] = MetPowerPair(true, SimDromilSampler::VD, NA, SimDromilSampler::ID, NA, 1.0);
    inThread(engine, [&] {
        engine->setCalibration(SimDromilCalibration::unitCalibration(), false, eLambda());
        engine->setAdcEnabled(true);
        engine->setAndStartAcquire(acquire, true, eLambda());
        countThisThread = true;
    });
    instrument.start();

    QThread::sleep(ulong(warmup));
    double cpuStart = 0;
    qint64 framesStart = 0;
    qint64 writtenStart = instrument.simulator().framesWritten();
    long fdStart = 0;
    inThread(engine, [&] {
        cpuStart = threadSeconds();
        framesStart = engine->samplesTaken();
        fdStart = engine->fdCount;
        engine->watching = true;
        counting = true;
    });
    QThread::sleep(ulong(seconds));
    double cpuEnd = 0;
    qint64 frames = 0;
    qint64 written = 0;
    long fds = 0;
    inThread(engine, [&] {
        counting = false;
        engine->watching = false;
        cpuEnd = threadSeconds();
        frames = engine->samplesTaken() - framesStart;
        written = instrument.simulator().framesWritten() - writtenStart;
        fds = engine->fdCount - fdStart;
    });

    const double cpu = cpuEnd - cpuStart;
    std::printf("real time: %d s after %d s of warm-up; the simulator wrote %lld frames (%.0f a second)\n", seconds,
                warmup, static_cast<long long>(written), double(written) / seconds);
    std::printf("engine: %lld frames (%.0f a second), %ld frequency-domain results (%.2f a second)\n",
                static_cast<long long>(frames), double(frames) / seconds, fds, double(fds) / seconds);
    std::printf("engine CPU: %.3f s, %.2f %% of one core\n", cpu, 100 * cpu / seconds);
    std::printf("worst gap between polls: %.1f ms (the ring holds 373 ms at 60 Hz)\n", engine->worstGapNs / 1e6);
    std::printf("fullest ring at a poll: %d words, %.1f ms of frames\n", engine->fullestWords,
                engine->fullestWords / 10.0 / 15.360);
    std::printf("allocations on the engine thread in the steady state: %ld\n", allocations.load());

    QPointer<QThread> thread = engine->thread();
    engine->deleteLater();
    if (thread)
        thread->wait();
    return 0;
}
