// The meter test board's serial clients on the simulated bus, which carries
// ten bits a byte at 115200 baud: each exchange against the time its bytes
// take on the line (request, acknowledgement and reply).
//
//   bench_PazzikSerialBus [--rounds N]
//
// Exchanges, one client each on the one port the bus worker keeps open:
//   VRM status poll    meter state (1-byte reply) and release button of a socket module
//   relay map          the module's 1024-byte relay map
//   4 KB status read   the generator unit's status, a 4096-byte JSON reply
//   64 KB upload       a 65536-byte file to the generator unit in 1024-byte chunks
// Reports mean, 99th percentile and worst wall time, the line time of the
// bytes carried, the mean over the line time, and what an exchange costs the
// process (the client, the line and the boards): CPU time and the times its
// threads went to sleep waiting.

#include "drivers/deviceDrivers/Ludran3Controller.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/VrmControllerNew.h"
#include "sim/SimLudran3Commands.h"
#include "sim/SimPazzikBoards.h"

#include "Common/drivers/RootPath.h"
#include "Sim/SimMcBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {
struct Figures
{
    double mean = 0;
    double p99 = 0;
    double worst = 0;
    double lineMs = 0;
    double cpuUs = 0;
    double sleeps = 0;
};

// CPU time of every thread of the process, and the times they slept.
struct ProcessCost
{
    double cpuUs = 0;
    double sleeps = 0;

    static ProcessCost now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        ProcessCost cost;
        cost.cpuUs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6
                     + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        cost.sleeps = double(usage.ru_nvcsw);
        return cost;
    }
};

Figures measure(const SimMcBus& bus, int rounds, const std::function<bool()>& exchange)
{
    std::vector<double> times;
    qint64 bytes = 0;
    const ProcessCost start = ProcessCost::now();
    for (int i = 0; i < rounds; ++i) {
        const qint64 before = bus.bytesCarried();
        QElapsedTimer timer;
        timer.start();
        if (!exchange()) {
            std::fprintf(stderr, "exchange failed\n");
            return Figures();
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        bytes += bus.bytesCarried() - before;
    }
    const ProcessCost end = ProcessCost::now();
    std::sort(times.begin(), times.end());
    Figures f;
    f.cpuUs = (end.cpuUs - start.cpuUs) / double(rounds);
    f.sleeps = (end.sleeps - start.sleeps) / double(rounds);
    for (double t : times)
        f.mean += t;
    f.mean /= double(times.size());
    f.p99 = times[std::min(times.size() - 1, size_t(double(times.size()) * 0.99))];
    f.worst = times.back();
    f.lineMs = double(bytes) / double(rounds) * 10.0 * 1000.0 / SimPazzikBoards::busBaud;
    return f;
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// A status reply of exactly 4096 bytes.
QByteArray statusOf4k()
{
    QJsonObject object{{QStringLiteral("activeWfgSetupName"), QString()}};
    const int around = QJsonDocument(object).toJson(QJsonDocument::Compact).size();
    object.insert(QStringLiteral("activeWfgSetupName"), QString(4096 - around, QLatin1Char('s')));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argument(argc, argv, "--rounds", 50);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    int status = 0;
    {
        SimPazzikBoards boards;
        if (!boards.start()) {
            std::fprintf(stderr, "the simulated bus could not be made\n");
            return 1;
        }
        boards.unitModel()->script(LUDRAN3_GET_SYSTEM_STATUS, SimMcAnswer::withReply(statusOf4k()));

        SerialPort port(RootPath::resolve(QStringLiteral("/dev/ttymxc0")));
        port.setBaudRate(SimPazzikBoards::busBaud);
        VrmControllerNew vrm(0);
        Ludran3Controller unit;
        for (SerialPacketController* client : std::initializer_list<SerialPacketController*>{&vrm, &unit}) {
            client->setSerialPort(&port);
            client->closePortAfterExchange(false);
        }

        const QByteArray file(65536, '\x5A');
        struct Row
        {
            const char* name;
            int rounds;
            std::function<bool()> exchange;
        };
        const std::vector<Row> rows{
            {"VRM status poll", rounds,
             [&] {
                 MeterConnStatus meter;
                 return vrm.VRM_GetMeterConnected(meter).errorCode == 0 && vrm.VRM_WasReleasePressed().errorCode == 0;
             }},
            {"1024-byte relay map", rounds,
             [&] {
                 QByteArray relays;
                 return vrm.VRM_GetAllRelays(relays).errorCode == 0;
             }},
            {"4 KB status read", rounds,
             [&] {
                 PazzikStatus status;
                 return unit.getSystemStatus(status).errorCode == 0;
             }},
            {"64 KB upload", std::max(1, rounds / 10),
             [&] { return unit.uploadFile(QStringLiteral("bench.bin"), file).errorCode == 0; }},
        };

        std::printf("bus at %d baud\n", SimPazzikBoards::busBaud);
        std::printf("%-22s %6s %9s %9s %9s %9s %7s %8s %7s\n", "exchange", "rounds", "mean ms", "p99 ms", "worst ms",
                    "line ms", "x line", "cpu us", "sleeps");
        for (const Row& row : rows) {
            const Figures f = measure(boards.bus(), row.rounds, row.exchange);
            if (f.lineMs <= 0)
                status = 1;
            std::printf("%-22s %6d %9.2f %9.2f %9.2f %9.2f %7.2f %8.0f %7.1f\n", row.name, row.rounds, f.mean, f.p99,
                        f.worst, f.lineMs, f.lineMs > 0 ? f.mean / f.lineMs : 0.0, f.cpuUs, f.sleeps);
        }
    }
    RootPath::setRoot(QString());
    return status;
}
