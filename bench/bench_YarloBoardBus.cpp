// The console's board bus budget on the simulated boards, with the
// instrument's own time-outs: the serial worker gets one status broadcast
// every 66.7 ms (15 a second) and in it sends the burden board the
// comparator status and, in a rotation of three, polls one board. The
// simulated bus carries ten bits a byte at 230400 baud, so the times are
// those of the line plus the host's and the boards' turnaround.
//
//   bench_YarloBoardBus [--broadcasts N] [--polls M]
//
// Reports, per position of the rotation, the worker's busy time per
// broadcast (mean, 99th percentile, worst) and its share of the 66.7 ms a
// broadcast has, the bytes on the line; then the same for the diagnostics
// page's ADC1 buffer request (every 200 ms while its graph is shown) and
// the share of the bus that polling takes, alone and with the broadcasts.

#include "drivers/deviceDrivers/ConsoleBoardController.h"
#include "sim/SimConsoleBoards.h"
#include "sim/SimConsoleHardware.h"
#include "workers/SerialComm.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimMcBus.h"
#include "Sim/SimPlatformFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr double kBroadcastMs = 1000.0 / 15.0;
constexpr double kAdcPollMs = 200.0;

struct Sample
{
    double ms;
    qint64 bytes;
};

struct Summary
{
    double mean = 0;
    double p99 = 0;
    double worst = 0;
    double bytes = 0;
};

Summary summarise(std::vector<Sample> samples)
{
    Summary s;
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    for (const Sample& sample : samples) {
        s.mean += sample.ms;
        s.bytes += double(sample.bytes);
    }
    s.mean /= double(samples.size());
    s.bytes /= double(samples.size());
    s.p99 = samples[std::min(samples.size() - 1, size_t(double(samples.size()) * 0.99))].ms;
    s.worst = samples.back().ms;
    return s;
}

double lineMs(double bytes)
{
    return bytes * 10.0 * 1000.0 / ConsoleBoardController::busBaud;
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int broadcasts = argument(argc, argv, "--broadcasts", 600);
    const int polls = argument(argc, argv, "--polls", 100);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimConsoleHardware hardware(platform);
    SimConsoleBoards boards(SteadyClock::shared(), Version(1, 0, 1, 'r'));
    if (!boards.start()) {
        std::fprintf(stderr, "the simulated lines could not be made\n");
        return 1;
    }

    SerialComm scm(SerialComm::Timings{0, 0, 1});
    YarloFixedConfig fixedConfig;
    fixedConfig.model = YarloModel::model_Boralt_A1X();
    scm.onConfigsUpdated(YarloConfig(), fixedConfig);
    YarloStatus status;
    status.boraltLive.rmsRef = 5.0;
    status.burdenLive.current = 5.0;
    status.burdenLive.voltage = 2.5;
    // Found, checked and the compensation switched on before measuring.
    for (int i = 0; i < 30; ++i)
        scm.onSystemStatusChange(status);
    const bool ready = scm.activeCompRecord().state == SerialCommActiveCompStatus::COMPENS_STATE
                       && scm.activeBurdenRecord().state == SerialCommActiveBurdenStatus::MONITORING_STATE;

    std::vector<Sample> byPosition[3];
    QElapsedTimer timer;
    for (int i = 0; i < broadcasts; ++i) {
        const qint64 before = boards.bus().bytesCarried();
        timer.start();
        scm.onSystemStatusChange(status);
        byPosition[i % 3].push_back({double(timer.nsecsElapsed()) / 1e6, boards.bus().bytesCarried() - before});
    }
    std::vector<Sample> adc;
    for (int i = 0; i < polls; ++i) {
        const qint64 before = boards.bus().bytesCarried();
        timer.start();
        scm.aCompGetADC1Buffer(ACTIVE_COMP_ADC1(i % ADC1_NUM_CHANNELS), ActiveCompAdcResultsBufferLambda());
        adc.push_back({double(timer.nsecsElapsed()) / 1e6, boards.bus().bytesCarried() - before});
    }

    std::printf("board bus at %d baud, %d broadcasts, %d ADC1 requests%s\n", ConsoleBoardController::busBaud,
                broadcasts, polls, ready ? "" : " (boards not ready: figures include failures)");
    std::printf("%-34s %8s %8s %8s %8s %9s %8s\n", "per broadcast (budget 66.7 ms)", "mean ms", "p99 ms", "worst",
                "bytes", "line ms", "share");
    const char* names[3] = {"comparator status + comp poll", "comparator status + burden poll",
                            "comparator status alone"};
    double meanAll = 0;
    double bytesAll = 0;
    for (int p = 0; p < 3; ++p) {
        const Summary s = summarise(byPosition[p]);
        meanAll += s.mean / 3;
        bytesAll += s.bytes / 3;
        std::printf("%-34s %8.2f %8.2f %8.2f %8.0f %9.2f %7.1f%%\n", names[p], s.mean, s.p99, s.worst, s.bytes,
                    lineMs(s.bytes), 100.0 * s.mean / kBroadcastMs);
    }
    const Summary a = summarise(adc);
    std::printf("%-34s %8.2f %8.2f %8.2f %8.0f %9.2f\n", "ADC1 buffer request", a.mean, a.p99, a.worst, a.bytes,
                lineMs(a.bytes));
    const double broadcastShare = meanAll / kBroadcastMs;
    const double adcShare = a.mean / kAdcPollMs;
    std::printf("bus busy with the broadcasts alone: %.1f %% (line %.1f %%)\n", 100.0 * broadcastShare,
                100.0 * lineMs(bytesAll) / kBroadcastMs);
    std::printf("ADC1 polling every 200 ms takes:    %.1f %% of the bus (line %.1f %%)\n", 100.0 * adcShare,
                100.0 * lineMs(a.bytes) / kAdcPollMs);
    std::printf("both together:                      %.1f %%\n", 100.0 * (broadcastShare + adcShare));
    RootPath::setRoot(QString());
    return 0;
}
