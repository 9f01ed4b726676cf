// The field tester's core under JSON load. The core starts as the program
// starts it (simulated unit, temporary root) with its JSON server on a
// loopback port; this program plays the metrology engine at 15 results a
// second and times each tick in the core's thread, while 1, 5 and 20 remote
// clients each ask for "systemStatus" and "metrology" 15 times a second.
// Then the replies of the other clients are timed while one client holds
// the JSON thread with probe-memory writes, and with relay requests.
//
//   bench_KevaruJsonLoad [seconds per case]     prints p50, p99 and worst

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
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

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

MetFdResults siteResult()
{
    MetFdResults r;
    r.chanInst.resize(10);
    r.chanAvg.resize(10);
    for (int c = 0; c < 10; ++c) {
        r.chanInst[c].acRms = c < 3 ? 120.0 : 2.5;
        r.chanInst[c].harms.resize(64);
        r.chanInst[c].dataPoints.resize(1024);
        r.chanAvg[c] = MetFdChanStat();
    }
    return r;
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

// Both queries, 15 times a second; each reply's latency kept.
std::function<void(JsonKevaru&)> poller(Samples& latency)
{
    return [&latency](JsonKevaru& client) {
        const auto start = Clock::now();
        KevaruStatus status;
        auto t = Clock::now();
        client.getSystemStatus(status);
        latency.add(msSince(t));
        t = Clock::now();
        client.blockingSendRecievePacket(QJsonObject{{"command", "get"}, {"type", "metrology"}});
        latency.add(msSince(t));
        const double rest = periodMs - msSince(start);
        if (rest > 0)
            QThread::usleep(static_cast<unsigned long>(rest * 1000));
    };
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    KevaruMetaTypes::registerAll();
    const double seconds = argc > 1 ? std::max(2.0, atof(argv[1])) : 10.0;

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

    // One tick every 66.7 ms, timed in the core's thread.
    const auto runTicks = [&](Samples& ticks) {
        const auto end = Clock::now() + std::chrono::milliseconds(qint64(seconds * 1000));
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

    std::printf("core tick (results every %.1f ms, a tick must end well within it; goal p99 < 66 ms)\n", periodMs);
    for (int clients : {1, 5, 20}) {
        Samples ticks;
        Samples replies;
        std::atomic<bool> stop{false};
        {
            std::vector<std::unique_ptr<Client>> pool;
            for (int i = 0; i < clients; ++i)
                pool.push_back(std::make_unique<Client>(port, poller(replies), stop));
            QThread::msleep(500);
            runTicks(ticks);
            stop = true;
        }
        const QByteArray ticksLabel = QStringLiteral("  tick, %1 clients polling at 15 Hz").arg(clients).toUtf8();
        const QByteArray repliesLabel = QStringLiteral("  their replies").toUtf8();
        ticks.print(ticksLabel.constData());
        replies.print(repliesLabel.constData());
    }

    std::printf("replies of 5 polling clients while one client holds the JSON thread\n");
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
        Samples replies;
        Samples held;
        std::atomic<bool> stop{false};
        {
            std::vector<std::unique_ptr<Client>> pool;
            for (int i = 0; i < 5; ++i)
                pool.push_back(std::make_unique<Client>(port, poller(replies), stop));
            auto work = holder.second;
            pool.push_back(std::make_unique<Client>(
                port,
                [&held, work](JsonKevaru& client) {
                    const auto start = Clock::now();
                    work(client);
                    held.add(msSince(start));
                },
                stop));
            QThread::msleep(500);
            Samples ticks;
            runTicks(ticks);
            stop = true;
        }
        held.print(holder.first);
        replies.print("    the other clients' replies");
    }

    QMetaObject::invokeMethod(core, [core] { delete core; }, Qt::BlockingQueuedConnection);
    PlatformFactory::set(nullptr);
    return 0;
}
