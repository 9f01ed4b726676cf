// The metrology engine on the field tester's full load, as the programs run
// it: ten channels at 65 Hz, 256 samples a cycle (16,640 sample sets a
// second), three power pairs and an acquisition that summarises without end.
// The samples of one second are made beforehand; a companion-core writer puts
// them into a shared ring of the field tester's shape (12-word records,
// 39,680 words), 15 ms of them before each poll, and the engine takes them
// through the ring reader, one poll at a time, as its timer does.
//
//   bench_MetrologyEngine [--seconds N] [--warmup N] [--evict KiB] [--receivers N] [--real-time N]
//                         [--summarise 0|1]
//
// Between two polls a program's other threads and the rest of a busy machine
// run, and the engine wakes on any core: its data and code come from memory.
// Each poll here starts after 32 MiB (--evict, this PC's last-level cache;
// 0 keeps the caches warm) have been walked, and only the polls are timed:
// warm, the engine costs half what it costs in a program. The timer's
// wake-up itself is left out: the programs' real-time engine benchmarks
// (bench_KevaruMetrology ...) include it. --receivers N hands the results
// to N threads of their own as well, as the programs hand them to their core
// and generator: each result is then also a queued event and a wake-up of
// each receiver, and Qt allocates those events (counted with the rest).
//
// --summarise 0 sets the same request without starting it, as the programs'
// start pages do: nothing is summarised and no power record is stored.
//
// Reports the engine thread's CPU seconds per second of signal, the heap
// allocations made after the warm-up (every malloc, calloc and realloc of the
// process is counted while the steady state runs), with the last results held
// as the programs' cores hold them, and a digest of the last results: the
// same digest before and after a change means the same results to the bit.
// Instructions per sample set: run a shorter stretch under callgrind,
// collecting only the steady state:
//
//   valgrind --tool=callgrind --toggle-collect='*timedPoll*'
//       bench_MetrologyEngine --seconds 3 --warmup 9 --evict 0 --real-time 0
//   (total Ir) / (3 * 16640)
//
// Then, unless --real-time is 0, the same engine runs --real-time seconds
// (default 30, after 10 of warm-up) as a program runs it: on a thread of its
// own woken by its precise 15 ms timer, the ring filled by a writer thread
// every 20 ms, with a bare thread on a precise 15 ms timer beside it (the
// floor, bench/TimerFloor.h). Both threads' run time comes from the
// scheduler, as program_cpu.py reads it; the engine's own work is the engine
// thread's share minus the floor's.

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/workers/SampleRingMetrologyEngine.h"
#include "Sim/I_SimRingPhysics.h"
#include "Sim/SimAdcSampleSource.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimSampleRingWriter.h"
#include "TimerFloor.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

// ---- allocation counting ----------------------------------------------------

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void countOne()
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
}

extern "C" void* malloc(size_t size)
{
    countOne();
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    countOne();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    countOne();
    return __libc_realloc(pointer, size);
}

// ---- the engine on a replayed ring -------------------------------------------

namespace {
constexpr double frequency = 65;
constexpr int setsPerSecond = int(frequency) * I_MetrologyEngine::pointsPerCycle;
constexpr double unitsPerCount = 1e-6;
constexpr qint64 pollNs = I_MetrologyEngine::pollIntervalMs * 1000000LL;

struct SampleSet
{
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
};

// The fields of the field tester's shared window that its sample ring uses.
struct RingWindow
{
    static constexpr quint32 ringWords = 39680;
    static constexpr quint32 recordWords = 12;
    quint64 heartbeat_M4;
    bool meEnabled;
    quint16 meDetectedError;
    quint32 meWriteDataIndex;
    quint32 meReadDataIndex;
    quint32 meDataBuffer[ringWords];
};

SampleRingLayout ringLayout()
{
    return SampleRingLayout::withFaultWord<RingWindow>(8);
}

SampleRingReader::Options fieldTesterReading()
{
    SampleRingReader::Options options;
    options.bridgeCountGaps = true;
    options.checkpointRecords = 71500;
    return options;
}

// The prepared second, record after record, as the companion core writes it.
class ReplayedSecond : public I_SimRingPhysics
{
public:
    explicit ReplayedSecond(const std::vector<SampleSet>& second) : second(second) {}

    void record(qint64 streamIndex, double, double, Record& out) override
    {
        const SampleSet& set = second[size_t(streamIndex % qint64(second.size()))];
        for (qint32 c = 0; c < I_MetrologyEngine::numAdcChannels(); ++c)
            out.counts[size_t(c)] = set.adc[c];
        out.levels = 0;
        for (qint32 k = 0; k < statusInputs; ++k) {
            if (set.status[k].a != 0)
                out.levels |= quint8(1u << k);
            out.edges[size_t(k)] = quint8(qBound(0.0, set.status[k].b * 256, 255.0));
        }
    }

private:
    const std::vector<SampleSet>& second;
};

class BenchEngine : public SampleRingMetrologyEngine
{
public:
    explicit BenchEngine(RingWindow& window)
        : SampleRingMetrologyEngine(QStringLiteral("/home/root/Bench/MET_Calibration.json"), ringLayout(),
                                    fieldTesterReading())
    {
        attachRing(&window);
    }

    void poll() { checkForAvaiableData(); }
    qint64 taken() const { return vecCounter; }
    long tdCount = 0;
    long fdCount = 0;

protected:
    void _initializeHardware() override {}
    ErrorCodeString _setAdcEnabled(bool) override { return {}; }
    ErrorCodeString _reSyncAdcs() override { return {}; }
    ErrorCodeString _setSamplingRate(double, qint32) override { return {}; }
};

std::vector<SampleSet> makeSecond()
{
    SimAdcSampleSource source(42);
    source.setSignalFrequency(frequency);
    source.setSamplingRate(frequency, I_MetrologyEngine::pointsPerCycle);
    for (int phase = 0; phase < 3; ++phase) {
        SimAdcSampleSource::Channel voltage;
        voltage.unitsPerCount = unitsPerCount;
        voltage.harmonics = {{1, 120, -120.0 * phase}, {3, 6, 30}, {5, 2, 0}};
        voltage.noiseRms = 0.01;
        source.setChannel(phase, voltage);
        SimAdcSampleSource::Channel current = voltage;
        current.harmonics = {{1, 5, -120.0 * phase - 25}, {3, 0.5, 0}};
        current.noiseRms = 0.001;
        source.setChannel(3 + phase, current);
    }
    for (int c = 6; c < 10; ++c)
        source.setChannel(c, {unitsPerCount, 0.5, {{1, 1, 10.0 * c}}, 0.001});
    source.setPulseTrain(0, {4, 0.01});
    source.makeAvailable(setsPerSecond);
    std::vector<SampleSet> second(setsPerSecond);
    for (SampleSet& set : second)
        source.getNextAdcData(set.adc, set.status);
    return second;
}

MetCalibration calibration()
{
    MetCalibration cal;
    cal.chan.resize(I_MetrologyEngine::numAdcChannels());
    for (int c = 0; c < cal.chan.size(); ++c) {
        cal.chan[c].chanType = c < 3 ? MetCalibration::MetVoltageChannel
                                     : c < 6 ? MetCalibration::MetCurrentChannel : MetCalibration::MetUnknownChannel;
        cal.chan[c].engCoef[1] = unitsPerCount;
        cal.chan[c].calPtsChan = c < 3 ? c + 3 : c;
    }
    // A level grid on every voltage: looked up once a cycle.
    for (int c = 0; c < 3; ++c) {
        for (double x : {60.0, 120.0, 240.0}) {
            QVector<MetCalibration::MetCalPoint> row;
            for (double y : {1.0, 5.0, 10.0}) {
                MetCalibration::MetCalPoint point;
                point.rmsX = x;
                point.rmsY = y;
                point.amplCorr = 1 + x * 1e-6;
                point.phaseCorr = y * 1e-3;
                row.append(point);
            }
            cal.chan[c].pwlPts.append(row);
        }
    }
    cal.neutralCurrentChans = {3, 4, 5};
    return cal;
}

// Three power pairs and a window that never closes.
MetAcquire summarisingAcquire()
{
    MetAcquire acquire;
    acquire.fundamentalFrequency = frequency;
    for (int p = 0; p < 3; ++p)
        acquire.powerPair[p] = MetPowerPair(true, p, NA, 3 + p, NA, 1.0);
    return acquire;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The ring, its writer and the engine, poll after poll in the core's time.
struct Rig
{
    explicit Rig(const std::vector<SampleSet>& second, size_t evictBytes)
        : physics(second), writer(ringLayout(), physics, SimSampleRingWriter::Options()), engine(*window),
          evictee(evictBytes / sizeof(long), 1)
    {
        std::memset(window, 0, sizeof(RingWindow));
        window->meEnabled = true;
        writer.attach(window);
        writer.setRate(setsPerSecond, 0);
    }
    ~Rig() { delete window; }

    // The engine's CPU seconds over `seconds` of signal.
    double run(int seconds)
    {
        double cpu = 0;
        for (qint64 polls = seconds * 1000000000LL / pollNs; polls > 0; --polls) {
            nextPoll();
            cpu += timedPoll(engine);
        }
        return cpu;
    }

    void warmUp(int seconds)
    {
        for (qint64 polls = seconds * 1000000000LL / pollNs; polls > 0; --polls) {
            nextPoll();
            engine.poll();
        }
    }

    void nextPoll()
    {
        coreNs += pollNs;
        writer.advanceTo(coreNs);
        evict();
    }

    // Kept out of line: callgrind collects only inside it.
    __attribute__((noinline)) static double timedPoll(BenchEngine& engine)
    {
        const double start = threadSeconds();
        engine.poll();
        return threadSeconds() - start;
    }

    void evict()
    {
        for (long& word : evictee)
            word += 1;
    }

    ReplayedSecond physics;
    RingWindow* window = new RingWindow;
    SimSampleRingWriter writer;
    BenchEngine engine;
    std::vector<long> evictee;
    qint64 coreNs = 0;
};


// The same engine as a program runs it: on a thread of its own woken by its
// 15 ms timer, the ring filled every 20 ms by a writer thread (as the
// simulated companion cores step), the last results held on the engine's
// thread as the cores' waiting records hold them.
class RealTimeRig
{
public:
    static constexpr int writerIntervalMs = 20;

    explicit RealTimeRig(const std::vector<SampleSet>& second)
        : physics(second), writer(ringLayout(), physics, SimSampleRingWriter::Options())
    {
        std::memset(window, 0, sizeof(RingWindow));
        window->meEnabled = true;
        writer.attach(window);
        engine = new BenchEngine(*window);
        QObject::connect(engine, &I_MetrologyEngine::tdMeasured, engine,
                         [this](const MetTdResults& results) { heldTd = results; }, Qt::DirectConnection);
        QObject::connect(engine, &I_MetrologyEngine::fdMeasured, engine,
                         [this](const MetFdResults& results) { heldFd = results; }, Qt::DirectConnection);
        writerThread.setObjectName(QStringLiteral("Ring writer"));
        writerTicker.moveToThread(&writerThread);
        QObject::connect(&writerThread, &QThread::started, &writerTicker, [this] {
            auto* timer = new QTimer(&writerTicker);
            QObject::connect(&writerThread, &QThread::finished, timer, &QObject::deleteLater);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, &writerTicker,
                             [this] { writer.advanceTo(sinceStart.nsecsElapsed()); });
            timer->start(writerIntervalMs);
        });
    }

    ~RealTimeRig()
    {
        ThreadedWorker::destroyAndWait(engine);
        writerThread.quit();
        writerThread.wait();
        delete window;
    }

    // The engine started and measuring before the first record is written.
    void start(const MetCalibration& cal, const MetAcquire& acquire, bool summarise)
    {
        engine->startWorker(true);
        QMetaObject::invokeMethod(engine, [&] {
            engineTid = ThreadRunTime::currentTid();
            engine->setCalibration(cal, false, eLambda());
            engine->setAndStartAcquire(acquire, summarise, eLambda());
        }, Qt::BlockingQueuedConnection);
        writer.setRate(setsPerSecond, 0);
        sinceStart.start();
        writerThread.start();
    }

    ThreadRunTime::Reading engineReading() const { return ThreadRunTime::Reading::of(engineTid); }

private:
    ReplayedSecond physics;
    RingWindow* window = new RingWindow;
    SimSampleRingWriter writer;
    BenchEngine* engine = nullptr;
    pid_t engineTid = 0;
    QThread writerThread;
    QObject writerTicker;
    QElapsedTimer sinceStart;
    MetTdResults heldTd;
    MetFdResults heldFd;
};

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0) : QByteArray("?");
}

void printThread(const char* name, const ThreadRunTime::Reading& used, int seconds)
{
    std::printf("  %-26s %.3f %% of one core, %.1f wake-ups/s, %.0f us per wake-up\n", name,
                100.0 * double(used.ns) / 1e9 / seconds, double(used.wakes) / seconds,
                used.wakes > 0 ? double(used.ns) / 1e3 / double(used.wakes) : 0.0);
}

// The engine beside the floor, both measured over the same stretch.
void runBesideFloor(const std::vector<SampleSet>& second, const MetCalibration& cal, const MetAcquire& acquire,
                    bool summarise, int warmup, int seconds)
{
    TimerFloor floor;
    RealTimeRig rig(second);
    rig.start(cal, acquire, summarise);
    QThread::sleep(ulong(warmup));
    const ThreadRunTime::Reading engineStart = rig.engineReading();
    const ThreadRunTime::Reading floorStart = floor.reading();
    QThread::sleep(ulong(seconds));
    const ThreadRunTime::Reading engine = rig.engineReading() - engineStart;
    const ThreadRunTime::Reading idle = floor.reading() - floorStart;
    std::printf("real time: %d s after %d s of warm-up, engine on its 15 ms timer, load %s\n", seconds, warmup,
                loadAverage().constData());
    printThread("engine thread", engine, seconds);
    printThread("floor (bare 15 ms timer)", idle, seconds);
    const double perWake = engine.wakes > 0 && idle.wakes > 0
                               ? double(engine.ns) / double(engine.wakes) - double(idle.ns) / double(idle.wakes)
                               : 0.0;
    std::printf("  engine minus floor: %.3f %% of one core, %.0f us per wake-up\n",
                100.0 * double(engine.ns - idle.ns) / 1e9 / seconds, perWake / 1e3);
}

// A thread that keeps the last results it was handed, as a program's core does.
struct Receiver
{
    Receiver()
    {
        holder.moveToThread(&thread);
        thread.start();
    }
    ~Receiver()
    {
        thread.quit();
        thread.wait();
    }

    QThread thread;
    QObject holder;
    MetTdResults td;
    MetFdResults fd;
};

QByteArray digest(const QJsonObject& results)
{
    return QCryptographicHash::hash(QJsonDocument(results).toJson(QJsonDocument::Compact), QCryptographicHash::Md5)
        .toHex()
        .left(16);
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
    const int warmup = argument(argc, argv, "--warmup", 10);
    const int evictKiB = argument(argc, argv, "--evict", 32768);
    const int receiverCount = argument(argc, argv, "--receivers", 0);
    const int realTimeSeconds = argument(argc, argv, "--real-time", 30);
    const bool summarise = argument(argc, argv, "--summarise", 1) != 0;
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    PlatformFactory::set(std::make_shared<SimPlatformFactory>());

    const std::vector<SampleSet> second = makeSecond();
    Rig rig(second, size_t(evictKiB) * 1024);
    BenchEngine& engine = rig.engine;
    // Each program's core keeps the last results it was handed, so the
    // engine rewrites its result lists while they are shared.
    MetTdResults heldTd;
    MetFdResults heldFd;
    QObject::connect(&engine, &I_MetrologyEngine::tdMeasured, [&](const MetTdResults& results) {
        heldTd = results;
        ++engine.tdCount;
    });
    QObject::connect(&engine, &I_MetrologyEngine::fdMeasured, [&](const MetFdResults& results) {
        heldFd = results;
        ++engine.fdCount;
    });
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int r = 0; r < receiverCount; ++r) {
        receivers.push_back(std::make_unique<Receiver>());
        Receiver* receiver = receivers.back().get();
        QObject::connect(&engine, &I_MetrologyEngine::tdMeasured, &receiver->holder,
                         [receiver](const MetTdResults& results) { receiver->td = results; });
        QObject::connect(&engine, &I_MetrologyEngine::fdMeasured, &receiver->holder,
                         [receiver](const MetFdResults& results) { receiver->fd = results; });
    }
    engine.setCalibration(calibration(), false, eLambda());
    const MetAcquire acquire = summarisingAcquire();
    engine.setAndStartAcquire(acquire, summarise, eLambda());

    // Warm-up: the rings of power records go round once and every list
    // reaches its working size.
    rig.warmUp(warmup);
    const long tdBefore = engine.tdCount;
    const long fdBefore = engine.fdCount;
    const qint64 takenBefore = engine.taken();
    counting = true;
    const double cpu = rig.run(seconds);
    counting = false;

    std::printf("signal: %d s at %.0f Hz, %d channels, 3 power pairs (%d sample sets per second), %s, "
                "%d KiB walked before each poll, %d receiving threads\n",
                seconds, frequency, I_MetrologyEngine::numAdcChannels(), setsPerSecond,
                summarise ? "summarising" : "not summarising", evictKiB, receiverCount);
    std::printf("taken: %lld sample sets; results: %ld time-domain, %ld frequency-domain\n",
                static_cast<long long>(engine.taken() - takenBefore), engine.tdCount - tdBefore,
                engine.fdCount - fdBefore);
    std::printf("CPU: %.3f s, %.4f s per second of signal (%.2f %% of one core)\n", cpu, cpu / seconds,
                100 * cpu / seconds);
    std::printf("CPU per sample set: %.0f ns\n", 1e9 * cpu / (double(seconds) * setsPerSecond));
    std::printf("allocations in the steady state: %ld\n", allocations.load());
    std::printf("results digest: time domain %s, frequency domain %s\n", digest(heldTd.toJsonObj()).constData(),
                digest(heldFd.toJsonObj()).constData());
    if (realTimeSeconds > 0)
        runBesideFloor(second, calibration(), acquire, summarise, warmup, realTimeSeconds);
    return 0;
}
