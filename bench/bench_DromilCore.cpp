// The charger tester's core: how long the program takes from its start to
// "Core initialized" on the simulated unit (three runs, against the 1 s a
// user waits at most), and one idle tick, the whole status copied out to the
// window and the JSON connections' shared copy, against the 66.7 ms between
// two frequency-domain results.
//
//   bench_DromilCore [ticks]     prints each start, then p50, p99 and the worst tick

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Common/drivers/RootPath.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "TimedRounds.h"
#include "workers/DromilCore.h"
#include "workers/DromilMetaTypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr double resultPeriodMs = 1000.0 / 15;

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
    program.start(QStringLiteral(DROMIL_BINARY), {"--simulate", "--seed", "--root", root.path(), "--json-port",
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

class Window : public QObject
{
public:
    DromilStatus copy;
};
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(100, atoi(argv[1])) : 3000;
    for (int run = 1; run <= 3; ++run)
        std::printf("start to \"Core initialized\", run %d: %.0f ms (goal 1000 ms)\n", run, startMs());

    DromilMetaTypes::registerAll();
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimGpioLines::create({11, 108, 43, 44, 53, 111});
    DromilCore::Options options;
    options.jsonPort = 0;
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    auto* core = new DromilCore(DromilCore::Parts(), options);
    Window window;
    QObject::connect(core, &DromilCore::systemStatusChanged, &window,
                     [&window](const DromilStatus& s) { window.copy = s; }, Qt::DirectConnection);
    const TimedRounds tick = TimedRounds::of(ticks, [core] { core->missingFdSignal(); });
    std::printf("idle tick with the status copied out, %d ticks: p50 %.1f us, p99 %.1f us (period %.1f ms)\n",
                ticks, tick.p50, tick.p99, resultPeriodMs);
    delete core;
    PlatformFactory::set(nullptr);
    return 0;
}
