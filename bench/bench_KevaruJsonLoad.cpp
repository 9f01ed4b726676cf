// The field tester's JSON service under load. First the program itself on
// its simulated instrument, polled for "systemStatus" and "metrology", quiet
// and beside stress-ng (ProgramJsonLoad.h). Then its core alone: the core
// starts as the program starts it (simulated unit, temporary root) with its
// JSON server on a loopback port; this program plays the metrology engine at
// 15 results a second, each as a live site gives it (sampled waveforms and
// harmonics of full precision), and times each tick in the core's thread,
// while 1, 5 and 20 pollers ask for both 15 times a second (JsonPollers: the
// served share and latencies, with the CPU share of the JSON connections'
// thread and the size of each reply). Then the replies of five pollers are
// timed while one client holds the JSON thread with probe-memory writes, and
// with relay requests.
//
//   bench_KevaruJsonLoad [seconds per case=10] [pollers=20] [stress-ng workers=processors]
//                        [program binary]

#include "ProgramJsonLoad.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Projects/Kevaru/JsonKevaru.h"
#include "Common/drivers/SteadyClock.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimKevaru.h"
#include "sim/SimKevaruPhysics.h"
#include "sim/SimKevaruSeed.h"
#include "workers/KevaruCore.h"
#include "workers/KevaruMetaTypes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr double periodMs = 1000.0 / 15;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Samples
{
    QMutex mutex;
    std::vector<double> ms;
    void add(double v)
    {
        QMutexLocker locker(&mutex);
        ms.push_back(v);
    }
    void print(const char* what)
    {
        QMutexLocker locker(&mutex);
        if (ms.empty()) {
            std::printf("%-58s no samples\n", what);
            return;
        }
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
        std::printf("%-58s p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (%zu)\n", what, at(0.5), at(0.99), ms.back(),
                    ms.size());
    }
};

// Four cycles of 256 samples a channel and 64 harmonics, every figure of
// full precision as measured values are: the size of a live site's reply.
MetFdResults siteResult()
{
    MetFdResults r;
    r.chanInst.resize(10);
    r.chanAvg.resize(10);
    for (int c = 0; c < 10; ++c) {
        const double rms = c < 3 ? 120.0 : 2.5;
        const double shift = 2 * M_PI * (c % 3) / 3 + 0.01 * c;
        r.chanInst[c].acRms = rms + 0.0123456789 * c;
        r.chanInst[c].harms.resize(64);
        for (int h = 0; h < 64; ++h)
            r.chanInst[c].harms[h] = Complex(rms / (1 + h * h) * 1.000001, std::fmod(h * shift * 57.29577951308232, 360));
        r.chanInst[c].dataPoints.resize(1024);
        for (int i = 0; i < 1024; ++i)
            r.chanInst[c].dataPoints[i] = rms * M_SQRT2 * std::sin(2 * M_PI * i / 256 + shift) + 1e-3 * std::sin(0.37 * i);
        r.chanAvg[c] = MetFdChanStat();
    }
    return r;
}

// The size of a reply as it travels: compact JSON and the zero byte.
qint64 wireSize(const QJsonObject& reply)
{
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).size() + 1;
}

// A client on a thread of its own, connected with elevated access, running
// `work` until told to stop.
class Client
{
public:
    Client(quint16 port, std::function<void(JsonKevaru&)> work, std::atomic<bool>& stop)
    {
        thread.reset(QThread::create([port, work, &stop] {
            JsonKevaru client(QStringLiteral("127.0.0.1"));
            client.setServerPort(port);
            if (!client.connectToHostWithSyncTimeout(3000) || client.handshake().errorCode != 0
                || client.requestElevatedAccess().errorCode != 0) {
                std::fprintf(stderr, "a client could not connect\n");
                return;
            }
            while (!stop.load())
                work(client);
            client.disconnectFromHost();
        }));
        thread->start();
    }
    ~Client() { thread->wait(); }

private:
    std::unique_ptr<QThread> thread;
};

// Pollers on a thread of their own for as long as the ticks run.
class PollersAside
{
public:
    PollersAside(quint16 port, int pollers, double seconds)
    {
        JsonPollers::Plan plan;
        plan.port = port;
        plan.pollers = pollers;
        plan.seconds = seconds;
        plan.queries = QStringList{"get:systemStatus", "get:metrology"};
        thread = std::thread([this, plan] { figures = JsonPollers::run(plan); });
    }
    JsonPollers::Figures wait()
    {
        thread.join();
        return figures;
    }

private:
    std::thread thread;
    JsonPollers::Figures figures;
};
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    KevaruMetaTypes::registerAll();
    const ProgramJsonLoad::Cases cases = ProgramJsonLoad::casesFrom(argc, argv);
    const bool served = ProgramJsonLoad::run({QStringLiteral("Kevaru"), QStringLiteral(KEVARU_BINARY),
                                              {"--simulate", "--seed"}, {"get:systemStatus", "get:metrology"}},
                                             cases);
    const double seconds = cases.seconds;

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    // Real time: the probe memory's write cycles and the relays' steps take
    // as long as they do on the instrument.
    auto clock = SteadyClock::shared();
    const SimKevaruScenario scenario;
    if (SimKevaruSeed::seed(scenario).errorCode != 0) {
        std::fprintf(stderr, "seeding the root failed\n");
        return 1;
    }
    SimKevaru unit(platform, scenario, clock);

    KevaruCore::Options options;
    options.clock = clock;
    options.jsonPort = 0;
    options.metTimeoutMs = 3600000;
    options.quitWhenDestroyed = false;
    options.sleepBeforeTearDown = false;
    KevaruCore* core = new KevaruCore(KevaruCore::Parts(), options);
    if (core->startWorkerBlocking().errorCode != 0) {
        std::fprintf(stderr, "the core did not start\n");
        return 1;
    }
    quint16 port = 0;
    QMetaObject::invokeMethod(core, [&] { port = core->jsonServerPort(); }, Qt::BlockingQueuedConnection);
    const MetFdResults result = siteResult();

    // One tick every 66.7 ms, timed in the core's thread, for the pollers'
    // window and their start.
    const auto runTicks = [&](Samples& ticks) {
        const auto end = Clock::now() + std::chrono::milliseconds(qint64(seconds * 1000) + 500);
        while (Clock::now() < end) {
            const auto next = Clock::now() + std::chrono::microseconds(qint64(periodMs * 1000));
            QMetaObject::invokeMethod(
                core,
                [&] {
                    const auto start = Clock::now();
                    core->newFdMeasurement(result);
                    ticks.add(msSince(start));
                },
                Qt::BlockingQueuedConnection);
            QCoreApplication::processEvents();
            std::this_thread::sleep_until(next);
        }
    };

    std::printf("the core alone: its tick (results every %.1f ms, a tick must end well within it; goal p99 < 66 "
                "ms)\n",
                periodMs);
    for (int pollers : {1, 5, 20}) {
        Samples ticks;
        PollersAside aside(port, pollers, seconds);
        const double cpuBefore = ProgramJsonLoad::threadCpuSeconds(getpid(), "Json Clients");
        const auto ticksStart = Clock::now();
        runTicks(ticks);
        const double jsonThreadShare =
            (ProgramJsonLoad::threadCpuSeconds(getpid(), "Json Clients") - cpuBefore) / (msSince(ticksStart) / 1000);
        const JsonPollers::Figures figures = aside.wait();
        const QByteArray ticksLabel = QStringLiteral("  tick, %1 pollers at 15 Hz").arg(pollers).toUtf8();
        ticks.print(ticksLabel.constData());
        JsonPollers::print(figures);
        std::printf("    the \"Json Clients\" thread used %.2f of a core\n", jsonThreadShare);
    }
    std::atomic<bool> stop{false};
    {
        Client sizes(port,
                     [&stop](JsonKevaru& client) {
                         QJsonObject status;
                         QJsonObject metrology;
                         client.blockingSendRecievePacket(QJsonObject{{"command", "get"}, {"type", "systemStatus"}},
                                                          &status);
                         client.blockingSendRecievePacket(QJsonObject{{"command", "get"}, {"type", "metrology"}},
                                                          &metrology);
                         std::printf("reply sizes: \"systemStatus\" %lld bytes, \"metrology\" %lld bytes\n",
                                     static_cast<long long>(wireSize(status)),
                                     static_cast<long long>(wireSize(metrology)));
                         stop = true;
                     },
                     stop);
    }

    std::printf("replies of 5 pollers while one client holds the JSON thread\n");
    const ProbeCalStruct_1_1_1 probe = SimKevaruPhysics::probeRecord(scenario.probes[1]);
    const std::vector<std::pair<const char*, std::function<void(JsonKevaru&)>>> holders{
        {"  probe memory writes (phase B)",
         [&probe](JsonKevaru& client) {
             if (client.metrologySetProbeCalibration(1, probe).errorCode != 0)
                 std::fprintf(stderr, "a probe write failed\n");
         }},
        {"  relay requests (A to drive and back)",
         [](JsonKevaru& client) {
             client.setRelayState(CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX, 0, 0, false);
             client.setRelayState(0, 0, 0, false);
         }},
    };
    for (const auto& holder : holders) {
        Samples held;
        JsonPollers::Figures figures;
        std::atomic<bool> holding{false};
        {
            auto work = holder.second;
            Client holderClient(
                port,
                [&held, work](JsonKevaru& client) {
                    const auto start = Clock::now();
                    work(client);
                    held.add(msSince(start));
                },
                holding);
            PollersAside aside(port, 5, seconds);
            Samples ticks;
            runTicks(ticks);
            figures = aside.wait();
            holding = true;
        }
        held.print(holder.first);
        std::printf("    the pollers' replies\n");
        JsonPollers::print(figures);
    }

    QMetaObject::invokeMethod(core, [core] { delete core; }, Qt::BlockingQueuedConnection);
    PlatformFactory::set(nullptr);
    return served ? 0 : 2;
}
