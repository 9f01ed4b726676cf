// The charger tester's two CAN links on the simulated bus in real time, each
// against its simulated charger: the Tesla link at 33300 bit/s (request frame
// 0x30C) and the CHAdeMO link at 500000 bit/s (vehicle frames 0x100 to
// 0x102). A reader thread stamps each frame the link puts on the wire as it
// arrives (the simulated bus hands frames over within the send).
//
//   bench_DromilCanLinks [--seconds N]      (default 60 per link)
//
// Reports per link: the transmit period's mean, p50, p99, shortest and
// longest against the 100 ms it should be, the drift accumulated over the
// run, and the bus load of both directions against the link's bit rate,
// counted without stuffing (47 + 8 x bytes bits a standard frame) and with
// the most stuffing a frame can need.

#include "drivers/deviceDrivers/ChademoCan.h"
#include "drivers/deviceDrivers/TeslaCan.h"
#include "sim/SimChademoCharger.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcOutput.h"
#include "sim/SimTeslaCharger.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {
constexpr double kPeriodMs = 100.0;

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

void writeFile(const QString& root, const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(root + path).absolutePath());
    QFile file(root + path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// Every frame on the interface, stamped on arrival by its own thread.
class WireStamps
{
public:
    explicit WireStamps(std::unique_ptr<I_CanSocket> opened) : socket(std::move(opened))
    {
        reader = std::thread([this] { run(); });
    }
    ~WireStamps()
    {
        stop = true;
        reader.join();
    }

    struct Stamp
    {
        double ms;
        CanFrame frame;
    };
    std::vector<Stamp> stamps() const
    {
        std::lock_guard<std::mutex> locker(mutex);
        return seen;
    }

private:
    void run()
    {
        const auto start = std::chrono::steady_clock::now();
        pollfd descriptor{socket->descriptor(), POLLIN, 0};
        while (!stop) {
            if (::poll(&descriptor, 1, 50) <= 0)
                continue;
            CanFrame frame;
            while (socket->readFrame(frame)) {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::lock_guard<std::mutex> locker(mutex);
                seen.push_back({ms, frame});
            }
        }
    }

    std::unique_ptr<I_CanSocket> socket;
    std::thread reader;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    std::vector<Stamp> seen;
};

// Bits of a standard data frame on the wire, from start of frame to the end
// of the interframe space; stuffed: the most stuff bits its 34 + 8n stuffable bits can need.
int frameBits(int bytes, bool worstStuffing)
{
    const int plain = 47 + 8 * bytes;
    return worstStuffing ? plain + (34 + 8 * bytes - 1) / 4 : plain;
}

void report(const char* name, const std::vector<WireStamps::Stamp>& stamps, quint32 periodicId, qint32 bitRate,
            double seconds)
{
    std::vector<double> times;
    double plainBits = 0;
    double stuffedBits = 0;
    for (const auto& stamp : stamps) {
        plainBits += frameBits(stamp.frame.length, false);
        stuffedBits += frameBits(stamp.frame.length, true);
        if (stamp.frame.id == periodicId)
            times.push_back(stamp.ms);
    }
    if (times.size() < 3) {
        std::printf("%-34s too few frames (%zu)\n", name, times.size());
        return;
    }
    std::vector<double> intervals;
    for (size_t i = 1; i < times.size(); ++i)
        intervals.push_back(times[i] - times[i - 1]);
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double interval : intervals)
        sum += interval;
    const double mean = sum / double(intervals.size());
    const double worstDrift = std::max(kPeriodMs - sorted.front(), sorted.back() - kPeriodMs);
    const double accumulated = times.back() - times.front() - kPeriodMs * double(intervals.size());
    std::printf("%-34s %6zu %8.3f %8.3f %8.3f %8.3f %8.3f %9.3f %10.1f %6.2f %% %6.2f %%\n", name, intervals.size(),
                mean, sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.front(), sorted.back(),
                worstDrift, accumulated, 100.0 * plainBits / (bitRate * seconds),
                100.0 * stuffedBits / (bitRate * seconds));
}

void runFor(int seconds)
{
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    qApp->exec();
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 60);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    writeFile(root.path(), "/sys/class/gpio/export", "");
    for (int pin : {40, 172, 203}) {
        writeFile(root.path(), QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(pin), "in");
        writeFile(root.path(), QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "0");
    }
    auto platform = std::make_shared<SimPlatformFactory>();
    auto bus = platform->canBus(QStringLiteral("can0"));
    PlatformFactory::set(platform);
    auto model = std::make_shared<SimChargerModel>();

    std::printf("CAN links against their simulated chargers, %d s each, in real time\n", seconds);
    std::printf("%-34s %6s %8s %8s %8s %8s %8s %9s %10s %8s %8s\n", "transmit period (100 ms)", "n", "mean",
                "p50", "p99", "min", "max", "worst |d|", "drift ms", "load", "stuffed");

    {
        SimChargerModel::Settings settings;
        settings.dialogue = SimChargerModel::Dialogue::TeslaCan;
        model->setSettings(settings);
        bus->setNodeBitrate(TeslaCan::bitRate);
        SimTeslaCharger charger(bus, model, {[] { return true; }, nullptr});
        TeslaCan link(203, 40);
        if (link.setEnable(true).errorCode != ERR_NONE)
            return 1;
        WireStamps wire(platform->openCanSocket(QStringLiteral("can0")));
        link.setEvseRequest(true);
        runFor(seconds);
        report("Tesla 0x30C, 33300 bit/s", wire.stamps(), TeslaCan::requestId, TeslaCan::bitRate, seconds);
        if (!link.isOnline())
            std::printf("  the Tesla link lost its charger\n");
    }
    {
        SimChargerModel::Settings settings;
        settings.dialogue = SimChargerModel::Dialogue::ChademoCan;
        model->setSettings(settings);
        bus->setNodeBitrate(ChademoCan::bitRate);
        SimChademoCharger charger(bus, model, std::make_shared<SimDcOutput>(SteadyClock::shared()), [] { return true; });
        ChademoCan link;
        if (link.setEnable(true).errorCode != ERR_NONE)
            return 1;
        WireStamps wire(platform->openCanSocket(QStringLiteral("can0")));
        link.setChargingCurrentRequest(40);
        link.setVehicleChargingEnabled(true);
        runFor(seconds);
        report("CHAdeMO 0x100, 500000 bit/s", wire.stamps(), ChademoCan::vehicleLimitsId, ChademoCan::bitRate,
               seconds);
        if (!link.isOnline())
            std::printf("  the CHAdeMO link lost its charger\n");
    }
    PlatformFactory::set(nullptr);
    return 0;
}
