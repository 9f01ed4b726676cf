// The meter test board's core: how long the program takes from its start to
// "Core initialized" on the simulated bench (three runs, against the 1 s a
// user waits at most), and one tick with three sockets each holding a
// 50-run sequence result, the whole status copied out to the window and the
// JSON connections' shared copy, against the 66.7 ms between two
// frequency-domain results.
//
//   bench_PazzikCore [ticks]     prints each start, then p50 and p99 of a tick

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "TimedRounds.h"
#include "sim/SimPazzik.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikSeed.h"
#include "workers/PazzikCore.h"
#include "workers/PazzikMetaTypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr double resultPeriodMs = 1000.0 / 15;
constexpr int sockets = 3;
constexpr int runs = 50;

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The built program, as run.sh starts it, until its log says it is up.
double startMs()
{
    QTemporaryDir root;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(PAZZIK_BINARY), {"--simulate", "--seed", "--root", root.path(), "--json-port",
                                                  QString::number(freePort())});
    QByteArray output;
    while (!output.contains("Core initialized") && program.state() != QProcess::NotRunning
           && timer.elapsed() < 60000) {
        program.waitForReadyRead(10);
        output += program.readAll();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    program.terminate();
    program.waitForFinished(10000);
    return output.contains("Core initialized") ? ms : -1;
}

// A core whose sockets hold a sequence's results, as the sequencer leaves them.
class SequencedCore : public PazzikCore
{
public:
    using PazzikCore::PazzikCore;

    void fillResults()
    {
        MeterSequenceResult result;
        for (int run = 0; run < runs; ++run) {
            MeterTestResult test;
            test.testIteration = run;
            test.percentError = 0.01 * run;
            result.results << test;
        }
        statusRecord().meterSequenceResults = QVector<MeterSequenceResult>(sockets, result);
        statusRecord().activeTestResults = QVector<MeterTestResult>(sockets, result.results.first());
        statusRecord().meterInfos = QVector<Meter>(sockets, Meter(2));
    }
};

class Window : public QObject
{
public:
    PazzikStatus copy;
};
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(100, atoi(argv[1])) : 3000;
    for (int run = 1; run <= 3; ++run)
        std::printf("start to \"Core initialized\", run %d: %.0f ms (goal 1000 ms)\n", run, startMs());

    PazzikMetaTypes::registerAll();
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimGpioLines::create({PazzikFpga::resetGpio});
    SimPazzik unit(platform);
    SimPazzikSeed::seed(unit.bench().scenario());
    PazzikCore::Options options;
    options.jsonPort = 0;
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    auto* core = new SequencedCore(PazzikCore::Parts(), options);
    core->fillResults();
    Window window;
    QObject::connect(core, &PazzikCore::systemStatusChanged, &window,
                     [&window](const PazzikStatus& s) { window.copy = s; }, Qt::DirectConnection);
    const TimedRounds tick = TimedRounds::of(ticks, [core] { core->newFdMeasurement(MetFdResults()); });
    std::printf("tick with %d sockets of %d-run results, status copied out, %d ticks: p50 %.1f us, p99 %.1f us "
                "(period %.1f ms)\n",
                sockets, runs, ticks, tick.p50, tick.p99, resultPeriodMs);
    delete core;
    PlatformFactory::set(nullptr);
    return 0;
}
