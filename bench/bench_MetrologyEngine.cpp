// The metrology engine on the field tester's full load: ten channels at
// 65 Hz, 256 samples a cycle (16,640 sample sets a second), three power pairs
// and an acquisition that summarises without end. The samples of one second
// are made beforehand and replayed, so only the engine's work is timed.
//
//   bench_MetrologyEngine [--seconds N] [--warmup N]
//
// Reports the engine thread's CPU seconds per second of signal and the heap
// allocations made after the warm-up (every malloc, calloc and realloc of the
// process is counted while the steady state runs), with the last results held
// as the programs' cores hold them. Instructions per sample
// set: run a shorter stretch under callgrind, collecting only the steady state:
//
//   valgrind --tool=callgrind --toggle-collect='*runSteadyState*'
//       bench_MetrologyEngine --seconds 3 --warmup 9
//   (total Ir) / (3 * 16640)

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/workers/I_MetrologyEngine.h"
#include "Sim/SimAdcSampleSource.h"
#include "Sim/SimPlatformFactory.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// ---- the engine on replayed samples -----------------------------------------

namespace {
constexpr double frequency = 65;
constexpr int setsPerSecond = int(frequency) * I_MetrologyEngine::pointsPerCycle;
constexpr double unitsPerCount = 1e-6;

struct SampleSet
{
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
};

class BenchEngine : public I_MetrologyEngine
{
public:
    explicit BenchEngine(const std::vector<SampleSet>& second)
        : I_MetrologyEngine(QStringLiteral("/home/root/Bench/MET_Calibration.json")), second(second)
    {
    }

    void poll() { checkForAvaiableData(); }
    qint64 available = 0;
    long tdCount = 0;
    long fdCount = 0;

protected:
    void _initializeHardware() override {}
    ErrorCodeString _setAdcEnabled(bool) override { return {}; }
    ErrorCodeString _reSyncAdcs() override { return {}; }
    ErrorCodeString _setSamplingRate(double, qint32) override { return {}; }
    bool _getNextAdcData(AdcData& adcData, StatusData& statusData) override
    {
        if (available == 0)
            return false;
        --available;
        const SampleSet& set = second[size_t(next)];
        if (++next == second.size())
            next = 0;
        adcData = set.adc;
        statusData = set.status;
        return true;
    }

private:
    const std::vector<SampleSet>& second;
    size_t next = 0;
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

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void feedSeconds(BenchEngine& engine, int seconds)
{
    engine.available += qint64(seconds) * setsPerSecond;
    while (engine.available > 0)
        engine.poll();
}

// Kept out of line: callgrind collects only inside it.
__attribute__((noinline)) void runSteadyState(BenchEngine& engine, int seconds)
{
    feedSeconds(engine, seconds);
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
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    PlatformFactory::set(std::make_shared<SimPlatformFactory>());

    const std::vector<SampleSet> second = makeSecond();
    BenchEngine engine(second);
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
    engine.setCalibration(calibration(), false, eLambda());
    MetAcquire acquire;
    acquire.fundamentalFrequency = frequency;
    for (int p = 0; p < 3; ++p)
        acquire.powerPair[p] = MetPowerPair(true, p, NA, 3 + p, NA, 1.0);
    engine.setAndStartAcquire(acquire, true, eLambda());

    // Warm-up: the rings of power records go round once and every list
    // reaches its working size.
    feedSeconds(engine, warmup);
    const long tdBefore = engine.tdCount;
    const long fdBefore = engine.fdCount;
    const double cpuStart = threadSeconds();
    counting = true;
    runSteadyState(engine, seconds);
    counting = false;
    const double cpu = threadSeconds() - cpuStart;

    std::printf("signal: %d s at %.0f Hz, %d channels, 3 power pairs (%d sample sets per second)\n", seconds,
                frequency, I_MetrologyEngine::numAdcChannels(), setsPerSecond);
    std::printf("results: %ld time-domain, %ld frequency-domain\n", engine.tdCount - tdBefore,
                engine.fdCount - fdBefore);
    std::printf("CPU: %.3f s, %.4f s per second of signal (%.2f %% of one core)\n", cpu, cpu / seconds,
                100 * cpu / seconds);
    std::printf("CPU per sample set: %.0f ns\n", 1e9 * cpu / (double(seconds) * setsPerSecond));
    std::printf("allocations in the steady state: %ld\n", allocations.load());
    return 0;
}
