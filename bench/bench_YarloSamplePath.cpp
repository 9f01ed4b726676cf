// The console's sample path in real time, as the program runs it with
// "-sim": the sample-stream simulator fills the shared ring every
// few milliseconds at 15,360 samples a second from its own thread, the metrology
// engine drains it every 15 ms on its thread and computes about 15
// frequency-domain results a second, and the simulated bench (on the main
// thread) keeps a 200:5 CT on the channels.
//
//   bench_YarloSamplePath [--seconds N]
//
// Reports the samples and results per second, the CPU time of each of the
// two threads as a share of one core, the worst gap between two polls of the
// engine and the fullest the ring was when a poll began (the ring overruns
// at 100 %, 167 ms of samples), and any sample-counter or tag error logged.

#include "sim/SimComparatorBench.h"
#include "sim/SimConsoleHardware.h"
#include "Sim/SimGpioLines.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"
#include "drivers/deviceDrivers/YarloFpga.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
std::atomic<long> ringErrors{0};

void countRingErrors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("ME_ENGINE")))
        ringErrors.fetch_add(1);
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The CPU seconds of the thread an object lives in.
double cpuOf(QObject* worker)
{
    double seconds = 0;
    QMetaObject::invokeMethod(worker, [&seconds] { seconds = threadSeconds(); }, Qt::BlockingQueuedConnection);
    return seconds;
}

// The engine with its poll timed: the gap since the previous poll and the
// ring's fill when the poll begins, measured in the engine's thread.
class TimedEngine : public MetrologyEngine
{
public:
    TimedEngine()
    {
        disconnect(checkRawDataTimer, nullptr, this, nullptr);
        connect(checkRawDataTimer, &QTimer::timeout, this, [this] {
            const qint64 now = clock.nsecsElapsed();
            if (lastPoll >= 0)
                worstGapNs = std::max(worstGapNs.load(), now - lastPoll);
            lastPoll = now;
            worstFill = std::max(worstFill.load(), getNumAvailableData());
            ++polls;
            checkForAvaiableData();
        });
        clock.start();
    }
    void resetCounters()
    {
        worstGapNs = 0;
        worstFill = 0;
        polls = 0;
        lastPoll = -1;
    }
    qint64 samples() const { return gotDataCounter(); }

    std::atomic<qint64> worstGapNs{0};
    std::atomic<qint32> worstFill{0};
    std::atomic<long> polls{0};

private:
    QElapsedTimer clock;
    qint64 lastPoll = -1;
};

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
    const int seconds = argument(argc, argv, "--seconds", 10);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimConsoleHardware hardware(platform);
    SimGpioLines::setLevel(YarloFpga::resetGpio, true);

    const SimBenchScenario scenario = SimBenchScenario::currentTransformer();
    const QString calPath = RootPath::resolve(MetrologyEngine::calibrationFile);
    QDir().mkpath(QFileInfo(calPath).absolutePath());
    QFile cal(calPath);
    if (cal.open(QIODevice::WriteOnly))
        cal.write(QJsonDocument(SimComparatorBench::calibration(scenario.model).toJsonObj()).toJson());
    cal.close();

    auto* engine = new TimedEngine();
    auto* simulator = new M4Simulator();
    long results = 0;
    QObject::connect(engine, &I_MetrologyEngine::fdMeasured, &app, [&results] { ++results; });
    engine->startWorker(true);
    simulator->startWorker(true);
    SimComparatorBench bench(hardware, simulator);
    bench.setScenario(scenario);
    bench.start();

    QMetaObject::invokeMethod(engine, [engine, &scenario] {
        MetAcquire acquire;
        acquire.referenceChannel = 0;
        for (int p = 0; p < 3; ++p)
            acquire.powerPair[p] = MetPowerPair(true, p, -99, true, 3 + p, -99, true, 1.0);
        acquire.useMeteringPhasors = false;
        acquire.fundamentalFrequency = scenario.frequency;
        engine->setAndStartAcquire(acquire, false, {});
        engine->setAdcEnabled(true);
    }, Qt::BlockingQueuedConnection);

    // One second to settle, then the measured stretch.
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    qInstallMessageHandler(countRingErrors);
    QMetaObject::invokeMethod(engine, [engine] { engine->resetCounters(); }, Qt::BlockingQueuedConnection);
    const qint64 samplesBefore = engine->samples();
    const long resultsBefore = results;
    const double engineCpu = cpuOf(engine);
    const double simulatorCpu = cpuOf(simulator);
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, &QCoreApplication::quit);
    app.exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double engineUsed = cpuOf(engine) - engineCpu;
    const double simulatorUsed = cpuOf(simulator) - simulatorCpu;
    const qint64 samples = engine->samples() - samplesBefore;
    qInstallMessageHandler(nullptr);

    std::printf("run: %.2f s, CT 200:5 at 5 A, 60 Hz\n", elapsed);
    std::printf("samples: %.0f per second (%.2f %% of 15360), results: %.2f per second\n", samples / elapsed,
                100 * samples / elapsed / 15360, (results - resultsBefore) / elapsed);
    std::printf("engine thread: %.2f %% of one core\n", 100 * engineUsed / elapsed);
    std::printf("simulator thread: %.2f %% of one core\n", 100 * simulatorUsed / elapsed);
    std::printf("polls: %ld, worst gap between polls: %.1f ms, fullest ring at a poll: %.1f %%\n",
                engine->polls.load(), engine->worstGapNs.load() / 1e6,
                100.0 * engine->worstFill.load() / M4Shared::meRingWords);
    std::printf("ring errors logged: %ld\n", ringErrors.load());

    simulator->deleteLater();
    engine->deleteLater();
    QTimer::singleShot(100, &app, &QCoreApplication::quit);
    app.exec();
    PlatformFactory::set(nullptr);
    return 0;
}
