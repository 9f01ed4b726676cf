// The charger tester's JSON service under load. First the program itself on
// its simulated instrument, polled for its status and its metrology, quiet
// and beside stress-ng (ProgramJsonLoad.h). Then the connections alone: the
// program's client connections (its JsonClient on the "Json Clients" thread, answering from
// the shared records) while this program plays the core, replacing the
// status 15 times a second as each metrology result does, with a status of
// a 20-test sequence and full metrology results. 16 loopback clients, each
// on a thread of its own, ask for "systemStatus" in turn: first 15 times a
// second each (a screen's poll), then as fast as they are answered.
// Printed per case: requests answered a second, p50, p99 and worst latency,
// and the connection thread's CPU time per broadcast against the 66.7 ms
// between broadcasts.
//
//   bench_DromilJsonLoad [seconds per case=10] [pollers=20] [stress-ng workers=processors]
//                        [program binary]

#include "ProgramJsonLoad.h"

#include "Linux/drivers/ClientConnections.h"
#include "drivers/JsonClient.h"
#include "workers/DromilMetaTypes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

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
constexpr double broadcastMs = 1000.0 / 15;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A status as a sequence of 20 tests leaves it, with eight channels of
// four cycles of samples and 64 harmonics, every figure of full precision.
DromilStatus loadedStatus()
{
    DromilStatus s;
    s.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
    s.avgChanResults.resize(8);
    for (int i = 0; i < 20; ++i) {
        TestSetup setup;
        setup.testIndex = i;
        s.sequence.setups.append(setup);
        EvseTestResult result;
        result.testIndex = i;
        s.evseSequenceResult.results.append(result);
    }
    s.metResultsFd.chanInst.resize(8);
    s.metResultsFd.chanAvg.resize(8);
    for (int c = 0; c < 8; ++c) {
        const double rms = c < 3 ? 240.0 + 0.0123456789 * c : 32.0 + 0.0987654321 * c;
        s.metResultsFd.chanInst[c].acRms = rms;
        s.metResultsFd.chanInst[c].harms.resize(64);
        for (int h = 0; h < 64; ++h)
            s.metResultsFd.chanInst[c].harms[h] = Complex(rms / (1 + h * h) * 1.000001, 0.1234567 * h);
        s.metResultsFd.chanInst[c].dataPoints.resize(1024);
        for (int i = 0; i < 1024; ++i)
            s.metResultsFd.chanInst[c].dataPoints[i] = rms * M_SQRT2 * std::sin(2 * M_PI * i / 256 + c);
    }
    return s;
}

struct Latencies
{
    QMutex mutex;
    std::vector<double> ms;
    void add(double v)
    {
        QMutexLocker locker(&mutex);
        ms.push_back(v);
    }
};

// One client: "systemStatus" asked in turn, each reply read to its zero
// byte; at most `perSecond` a second (0: as fast as answered).
void poll(quint16 port, double perSecond, const std::atomic<bool>& stop, Latencies& latencies)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000)) {
        std::fprintf(stderr, "a client could not connect\n");
        return;
    }
    QByteArray buffer;
    for (qint64 n = 0; !stop.load(); ++n) {
        const auto start = Clock::now();
        const QByteArray request = QStringLiteral(R"({"command":"get","type":"systemStatus","uuid":"%1"})")
                                       .arg(QStringLiteral("6f1c2a7e-0000-4000-8000-%1").arg(n % 1000000000000, 12, 10,
                                                                                             QLatin1Char('0')))
                                       .toLatin1()
                                   + '\0';
        socket.write(request);
        socket.flush();
        while (buffer.indexOf('\0') < 0 && !stop.load()) {
            if (socket.waitForReadyRead(1000))
                buffer += socket.readAll();
        }
        const int end = buffer.indexOf('\0');
        if (end < 0)
            break;
        buffer.remove(0, end + 1);
        latencies.add(msSince(start));
        if (perSecond > 0) {
            const double rest = 1000.0 / perSecond - msSince(start);
            if (rest > 0)
                QThread::usleep(static_cast<unsigned long>(rest * 1000));
        }
    }
}

void runCase(const char* name, quint16 port, int clients, double perSecond, double seconds,
             const std::shared_ptr<DromilClientRecords>& records, DromilStatus& status)
{
    Latencies latencies;
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back(QThread::create([&] { poll(port, perSecond, stop, latencies); }));
        threads.back()->start();
    }
    // The core's part: a new status at each result, on this thread.
    qint64 broadcasts = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        status.currentDateTime = QDateTime::currentDateTimeUtc();
        status.metResultsFd.chanInst[0].acRms += 1e-6;
        records->setStatus(status);
        ++broadcasts;
    });
    // Connections first (accepted on this thread), then the measured window.
    const auto warmUp = Clock::now();
    while (msSince(warmUp) < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    {
        QMutexLocker locker(&latencies.mutex);
        latencies.ms.clear();
    }
    const double cpuBefore = ProgramJsonLoad::threadCpuSeconds(getpid(), "Json Clients");
    const auto start = Clock::now();
    timer.start(int(std::lround(broadcastMs)));
    while (msSince(start) < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    timer.stop();
    const double elapsedS = msSince(start) / 1000;
    const double cpu = ProgramJsonLoad::threadCpuSeconds(getpid(), "Json Clients") - cpuBefore;
    stop = true;
    for (auto& thread : threads)
        thread->wait();

    std::vector<double>& ms = latencies.ms;
    std::sort(ms.begin(), ms.end());
    if (ms.empty() || broadcasts == 0) {
        std::printf("%-30s no replies\n", name);
        return;
    }
    const auto at = [&](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
    const double perBroadcastMs = 1000 * cpu / double(broadcasts);
    std::printf("%-30s %9.0f/s  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  thread %7.3f ms/broadcast (%.1f%% of "
                "%.1f ms)\n",
                name, double(ms.size()) / elapsedS, at(0.5), at(0.99), ms.back(), perBroadcastMs,
                100 * perBroadcastMs / broadcastMs, broadcastMs);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DromilMetaTypes::registerAll();
    const ProgramJsonLoad::Cases cases = ProgramJsonLoad::casesFrom(argc, argv);
    const bool served = ProgramJsonLoad::run({QStringLiteral("Dromil"), QStringLiteral(DROMIL_BINARY),
                                              {"--simulate", "--seed"}, {"get:systemStatus", "get:metrology"}},
                                             cases);
    const double seconds = cases.seconds;
    const int clients = 16;

    auto records = std::make_shared<DromilClientRecords>();
    DromilStatus status = loadedStatus();
    records->setStatus(status);
    ClientConnections connections([records](QTcpSocket* socket, const JsonClientSettings& settings) {
        return new JsonClient(socket, records, settings);
    });
    if (!connections.listenJson(0)) {
        std::fprintf(stderr, "no JSON server\n");
        return 1;
    }
    const quint16 port = connections.jsonServerPort();
    std::printf("the connections alone: status reply %d bytes; %d clients, %.0f s a case\n",
                int(QJsonDocument(status.toJsonObj()).toJson(QJsonDocument::Compact).size()), clients, seconds);
    runCase("15 requests/s per client", port, clients, 15, seconds, records, status);
    runCase("as fast as answered", port, clients, 0, seconds, records, status);
    return served ? 0 : 2;
}
