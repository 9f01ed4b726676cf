// The charger tester's system status at its broadcast rate: one result of
// the metrology engine every 66.7 ms at 60 Hz (1024 samples at 256 a cycle)
// ends one tick of the core, which copies the whole status to the window and
// to the JSON connections; a client polling "systemStatus" gets it written
// as JSON, and the diagnostics page shows its six views.
//
//   bench_DromilStatus [--rounds N] [--sequence-tests K] [--clients C]
//
// The status is a full one: a sequence of K tests with K results, the
// eight channels' averages, both metrology results, the peripherals'
// records. Reports per broadcast the mean, p50 and p99 of copying it once
// per receiver (window and C clients), of writing it as JSON, of the six
// views, and of the whole, each as a share of the 66.7 ms between results.

#include "Projects/Dromil/DromilStatus.h"

#include "TimedRounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr double kResultIntervalUs = 1e6 * 1024.0 / (256.0 * 60.0);

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

DromilStatus fullStatus(int tests)
{
    DromilStatus s;
    s.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
    s.userInputState = DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY;
    s.userInputStateMsg = QStringLiteral("Enter the unit price, the energy delivered and the total sale.");
    s.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("Cancel"), QStringLiteral("Try again")});
    s.numOfJClients = 3;
    for (int i = 0; i < 10; ++i)
        s.temperatures.gfci[i] = 30 + i;
    s.chargerInfo.chargerSerial = QStringLiteral("CH-000123");
    s.portInfo = EvsePort(1, QStringLiteral("Port 1"), PortType::CCS1_DC);
    s.avgChanResults.resize(8);
    for (int i = 0; i < tests; ++i) {
        TestSetup setup;
        setup.testIndex = i;
        s.sequence.setups.append(setup);
        EvseTestResult result;
        result.testIndex = i;
        s.evseSequenceResult.results.append(result);
    }
    s.activeTestSetup = s.sequence.setups.value(0);
    s.activeTestResult = s.evseSequenceResult.results.value(0);
    return s;
}

void printRounds(const char* name, const TimedRounds& r)
{
    std::printf("%-34s %10.1f %10.1f %10.1f %12.3f%%\n", name, r.mean, r.p50, r.p99,
                100.0 * r.mean / kResultIntervalUs);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argument(argc, argv, "--rounds", 2000);
    const int tests = argument(argc, argv, "--sequence-tests", 20);
    const int clients = argument(argc, argv, "--clients", 3);

    DromilStatus master = fullStatus(tests);
    std::vector<DromilStatus> receivers(size_t(clients + 1));
    volatile qint64 sink = 0;
    qint64 bytes = 0;
    qint64 viewBytes = 0;

    // The core changes its master copy every tick, so each copy after a
    // tick shares what did not change and the master detaches what did.
    const auto broadcast = [&] {
        master.currentDateTime = master.currentDateTime.addMSecs(66);
        master.temperatures.som += 0.001;
        for (DromilStatus& receiver : receivers)
            receiver = master;
        sink = sink + receivers.back().numOfJClients;
    };
    const auto write = [&] {
        bytes = QJsonDocument(master.toJsonObj()).toJson(QJsonDocument::Compact).size();
    };
    const auto views = [&] {
        qint64 total = 0;
        for (const QJsonObject& view : {master.toDeviceStatusObj(), master.toGfciStatusObj(),
                                        master.toDornel7StatusObj(), master.toDornel5StatusObj(),
                                        master.toMitmStatusObj(), master.toTestStatusObj()})
            total += QJsonDocument(view).toJson(QJsonDocument::Compact).size();
        viewBytes = total;
    };

    const TimedRounds copied = TimedRounds::of(rounds, broadcast);
    const TimedRounds written = TimedRounds::of(rounds, write);
    const TimedRounds viewed = TimedRounds::of(rounds, views);
    const TimedRounds whole = TimedRounds::of(rounds, [&] {
        broadcast();
        write();
    });

    std::printf("full status: %d sequence tests, %d receivers (window and %d clients), %d rounds\n", tests,
                clients + 1, clients, rounds);
    std::printf("JSON %lld bytes, six views %lld bytes; %.1f ms between results at 60 Hz\n",
                static_cast<long long>(bytes), static_cast<long long>(viewBytes), kResultIntervalUs / 1e3);
    std::printf("%-34s %10s %10s %10s %13s\n", "per result", "mean us", "p50 us", "p99 us", "of interval");
    printRounds("copied to every receiver", copied);
    printRounds("written as JSON", written);
    printRounds("six views written", viewed);
    printRounds("copied and written", whole);
    return sink < 0 ? 1 : 0;
}
