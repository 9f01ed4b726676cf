// One tick of the field tester's core, as it runs for every frequency-domain
// result (15 a second, 66.7 ms apart), while an accuracy test counts pulses:
// status update from the result, activity and probe checks, the accuracy
// procedure with its metrology snapshot, and the whole status (a station
// result holding 50 finished tests) copied to the window and to the JSON
// connections' shared copy. The core runs on this thread on the simulated
// unit under a temporary root; the generator and the metrology engine are
// played by the program.
//
//   bench_KevaruCoreTick [ticks]     prints p50, p99 and the worst tick

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimKevaru.h"
#include "sim/SimKevaruSeed.h"
#include "workers/KevaruCore.h"
#include "workers/KevaruMetaTypes.h"
#include "workers/MeterTestProcedures.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr double resultPeriodMs = 1000.0 / 15;
constexpr int finishedTests = 50;

class Window : public QObject
{
public:
    KevaruStatus copy;
};

// The site's voltages, and the test current once the relays drive it.
MetFdResults siteResult(qint32 pulses, double amps = 2.5)
{
    MetFdResults r;
    r.chanInst.resize(10);
    r.chanAvg.resize(10);
    for (int c = 0; c < 6; ++c) {
        const double rms = c < 3 ? 120.0 : amps;
        const double phase = (c % 3) * 120.0;
        r.chanInst[c].acRms = rms;
        r.chanInst[c].phase = phase;
        r.chanAvg[c].acRms = rms;
        r.chanAvg[c].phase = phase;
    }
    r.powerSum[0].pulses = pulses;
    r.acquiring = true;
    return r;
}

TestSetup accuracy(int index)
{
    TestSetup setup;
    setup.testType = TestSetup::MeterAccuracy;
    setup.wfgSetupName = QStringLiteral("FL");
    setup.mtTag = QStringLiteral("FL ACC %1").arg(index);
    setup.mtTargetPulses = 10;
    return setup;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    KevaruMetaTypes::registerAll();
    const int ticks = argc > 1 ? std::max(100, atoi(argv[1])) : 5000;

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    auto clock = std::make_shared<SimClock>();
    const SimKevaruScenario scenario;
    SimKevaru unit(platform, scenario, clock);

    KevaruCore::Options options;
    options.clock = clock;
    options.quitWhenDestroyed = false;
    options.sleepBeforeTearDown = false;
    {
        KevaruCore core(KevaruCore::Parts(), options);
        Window window;
        QObject::connect(&core, &KevaruCore::systemStatusChanged, &window,
                         [&window](const KevaruStatus& s) { window.copy = s; }, Qt::DirectConnection);

        MeterStation station = SimKevaruSeed::station(scenario);
        station.recordKey = 0;
        core.setStationInfo(station, eLambda());
        core.newWfgEngineSetup(WfgSetup());
        for (int i = 0; i < 6; ++i)
            core.newFdMeasurement(siteResult(-1, 0));
        core.newWfgEngineSetup(WfgSetup());

        Sequence sequence;
        sequence.sequenceName = QStringLiteral("Bench");
        for (int i = 0; i <= finishedTests; ++i)
            sequence.setups << accuracy(i);
        core.gotoSequenceMode(sequence, eLambda());
        for (int i = 0; i < finishedTests; ++i)
            core.skipCurrentTest(eLambda());

        // Power on, the generator's report, 5 s of stabilising: measuring.
        qint32 pulses = -1;
        for (int i = 0; i < 4 && core.currentSubState() != MeterTestProcedures::ATR_UPDATE_DRV_STATE; ++i)
            core.newFdMeasurement(siteResult(pulses, 0));
        core.newWfgEngineSetup(WfgSetup(core.currentStatus().activeTestResult.castAsMeterTestResult().wfgTarget));
        for (int i = 0; i < 200 && core.currentSubState() != MeterTestProcedures::ATR_MEASURE; ++i)
            core.newFdMeasurement(siteResult(pulses));

        std::vector<double> ms;
        ms.reserve(size_t(ticks));
        for (int i = 0; i < ticks; ++i) {
            // A pulse every tick keeps the count from timing out.
            const MetFdResults result = siteResult(++pulses % 1000000);
            const auto start = std::chrono::steady_clock::now();
            core.newFdMeasurement(result);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (core.currentSubState() != MeterTestProcedures::ATR_MEASURE
            || window.copy.stationSequenceResults.meterSequenceResult.results.size() != finishedTests) {
            std::fprintf(stderr, "the accuracy test left its count or the results are not there\n");
            return 1;
        }
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
        std::printf("core tick while an accuracy test measures, %d finished tests in the status, %d ticks\n",
                    finishedTests, ticks);
        std::printf("p50 %.3f ms   p99 %.3f ms   worst %.3f ms   (results arrive every %.1f ms)\n", at(0.5),
                    at(0.99), ms.back(), resultPeriodMs);
    }
    PlatformFactory::set(nullptr);
    return 0;
}
