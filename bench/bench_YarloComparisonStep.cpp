// One step of the console's comparison loop, as the core runs it for every
// frequency-domain result (15 a second, 66.7 ms apart): comparison and burden
// from the six channels, live statistics, fault check, critical board check,
// the hold-and-measure step (a 9-second summary kept running), the status
// broadcast copied to three receivers (window, serial worker, JSON mirror),
// the threshold check and the watchdog restart. The core runs on the bench's
// thread on the simulated platform under a temporary root.

#include "Common/drivers/RootPath.h"
#include "Sim/PlatformSelector.h"
#include "sim/SimConsoleHardware.h"
#include "sim/SimComparatorBench.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"
#include "workers/SerialComm.h"
#include "workers/UnitMonitor.h"
#include "workers/YarloCore.h"
#include "workers/YarloMetaTypes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {
constexpr double resultPeriodMs = 1000.0 / 15;

// Reference, error and TUT of a CT on the A1's channels 3, 4 and 5, with a
// little spread so the statistics work on changing values.
std::vector<MetFdResults> results()
{
    std::vector<MetFdResults> list;
    for (int i = 0; i < 64; ++i) {
        MetFdResults r;
        r.chanInst.resize(6);
        const double ref = 5 + i * 1e-4;
        const double tut = ref / 1.001;
        const double phase = 0.05 + i * 1e-4;
        const double ex = tut * std::cos(phase * M_PI / 180) - ref;
        const double ey = tut * std::sin(phase * M_PI / 180);
        r.chanInst[3].rmsFund = ref;
        r.chanInst[4].rmsFund = std::hypot(ex, ey);
        r.chanInst[4].phase = std::atan2(ey, ex) * 180 / M_PI;
        r.chanInst[5].rmsFund = tut;
        r.chanInst[5].phase = phase;
        r.chanInst[0].rmsFund = 2.5;
        r.chanInst[0].phase = 30;
        list.push_back(r);
    }
    return list;
}

class Receiver : public QObject
{
public:
    YarloStatus copy;
};

void comparisonStep(benchmark::State& state)
{
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    SimConsoleHardware hardware(PlatformSelector::select(true));
    YarloCore::Options options;
    options.quitWhenWorkersGone = false;
    YarloCore core({new UnitMonitor(), new MetrologyEngine(), new M4Simulator(), new SerialComm()}, options);
    core.newMetEngineCal(SimComparatorBench::calibration(QStringLiteral("Boralt-A1")));

    Receiver receivers[3];
    for (Receiver& receiver : receivers)
        QObject::connect(&core, &YarloCore::systemStatusChanged, &receiver,
                         [&receiver](const YarloStatus& s) { receiver.copy = s; }, Qt::DirectConnection);

    const std::vector<MetFdResults> list = results();
    size_t next = 0;
    for (auto _ : state) {
        if (core.currentStatus().holdAndMeasureMode != YarloStatus::YRL_HAM_MEASURING
            && core.currentStatus().holdAndMeasureMode != YarloStatus::YRL_HAM_SETTLING)
            core.startHoldAndMeasure(9, {});
        core.newFdMeasurement(list[next++ % list.size()]);
    }
    // Steps that would fit between two results.
    state.counters["stepsPer66ms"] =
        benchmark::Counter(double(state.iterations()) * resultPeriodMs * 1e-3, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(receivers[2].copy.boraltAvg.rcfMeasured);
    PlatformSelector::select(false);
}
}

BENCHMARK(comparisonStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    YarloMetaTypes::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
