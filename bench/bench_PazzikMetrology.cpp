// The meter test board's metrology engine on its simulated companion core,
// in real time: the core writes 15,360 frames a second of the default bench
// (240 V, 30 A at 60 Hz, the pick-up on the first socket's meter) into the
// shared ring on its own real-time thread while the engine polls it every
// 15 ms on its own, with phase A's pair and an acquisition that summarises
// without end.
//
//   bench_PazzikMetrology [--seconds N] [--warmup N]
//
// The warm-up (10 s) outlasts the engine's first round of its power-result
// rings, which allocate the result's sample lists once.
// Reports the engine thread's CPU seconds per second (its share of one core),
// the worst gap between two polls and the fullest the ring was found, against
// the ring's 2,560 frames (167 ms at 60 Hz), and the heap allocations the
// engine thread made after the warm-up (every malloc, calloc and realloc on
// that thread is counted).

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikCalibration.h"
#include "workers/MetrologyEngine.h"
#include "ThreadAllocations.h"
#include "WatchedEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using ThreadAllocations::allocations;
using ThreadAllocations::counting;
using ThreadAllocations::countThisThread;

namespace {
std::shared_ptr<SimPazzikConverters> benchConverters;

// The engine as the watch builds it, on the bench's converters.
class BenchEngine : public MetrologyEngine
{
public:
    BenchEngine() : MetrologyEngine(benchConverters) {}
};
}

using Engine = WatchedEngine<BenchEngine>;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 60);
    const int warmup = argument(argc, argv, "--warmup", 10);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);

    SimPazzikBench bench(platform, SimPazzikScenario());
    benchConverters = bench.converters();
    // The companion core runs once its image is loaded and started, as the
    // core does at start-up.
    const QString image = root.filePath(QStringLiteral("m4.bin"));
    QFile imageFile(image);
    if (!imageFile.open(QIODevice::WriteOnly) || imageFile.write(QByteArray("\x00\x80\x00\x20\x01\x81\x7f\x00", 8)) != 8) {
        std::fprintf(stderr, "cannot write the companion core's image\n");
        return 1;
    }
    imageFile.close();
    if (M4Flasher().flashM4(image).errorCode != ERR_NONE) {
        std::fprintf(stderr, "the companion core's image did not start\n");
        return 1;
    }

    auto* engine = new Engine();
    engine->startWorker(true);
    MetAcquire acquire;
    acquire.referenceChannel = 0;
    acquire.useMeteringPhasors = false;
    acquire.powerPair[0] = MetPowerPair(true, 0, NA, 3, NA, 1.0);
    inThread(engine, [&] {
        engine->setCalibration(SimPazzikCalibration::unitCalibration(), false, eLambda());
        PazzikFixedConfig fixedConfig;
        fixedConfig.mainBoardFpgaRev = Version("1.3.3r");
        engine->configUpdated(PazzikConfig(), fixedConfig);
        engine->setAdcEnabled(true);
        engine->setAndStartAcquire(acquire, true, eLambda());
        countThisThread = true;
    });
    bench.start();

    QThread::sleep(ulong(warmup));
    double cpuStart = 0;
    qint64 framesStart = 0;
    const qint64 writtenStart = bench.companionCore().recordsWritten();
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
    long fds = 0;
    inThread(engine, [&] {
        counting = false;
        engine->watching = false;
        cpuEnd = threadSeconds();
        frames = engine->samplesTaken() - framesStart;
        fds = engine->fdCount - fdStart;
    });
    const qint64 written = bench.companionCore().recordsWritten() - writtenStart;

    const double cpu = cpuEnd - cpuStart;
    std::printf("real time: %d s after %d s of warm-up; the core wrote %lld frames (%.0f a second)\n", seconds, warmup,
                static_cast<long long>(written), double(written) / seconds);
    std::printf("engine: %lld frames (%.0f a second), %ld frequency-domain results (%.2f a second)\n",
                static_cast<long long>(frames), double(frames) / seconds, fds, double(fds) / seconds);
    std::printf("engine CPU: %.3f s, %.2f %% of one core\n", cpu, 100 * cpu / seconds);
    std::printf("worst gap between polls: %.1f ms (the ring holds 167 ms at 60 Hz)\n", engine->worstGapNs / 1e6);
    std::printf("fullest ring at a poll: %d words, %.1f ms of frames\n", engine->fullestWords,
                engine->fullestWords / 8.0 / 15.360);
    std::printf("allocations on the engine thread in the steady state: %ld\n", allocations.load());

    QPointer<QThread> thread = engine->thread();
    engine->deleteLater();
    if (thread)
        thread->wait();
    bench.companionCore().stop();
    PlatformFactory::set(nullptr);
    return 0;
}
