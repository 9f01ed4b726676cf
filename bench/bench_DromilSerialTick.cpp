// The charger tester's serial peripheral worker on the simulated bench: the
// GFCI board and the peripheral behind it on "/dev/ttymxc1" at 921600 baud
// (a real pty; ten bits a byte, so a 1024-byte device-data read is about
// 11 ms of line). The worker runs in its own thread with the instrument's
// time-outs; the program ticks it as its 200 ms timer would, on a virtual
// clock advanced 200 ms a tick, and times each tick on the worker's thread
// (plus the waits the worker makes on that clock, as they hold the tick).
//
//   bench_DromilSerialTick [--ticks N] [--rounds M]
//
// Reports, per case (every board answering, one board silent, a load box
// whose device-data reply is lost), the tick's p50, p99 and worst against
// the 200 ms tick, the ticks over it, the bytes and the line time of a tick;
// the bring-up's ticks (the one-second pause after the GFCI board's reset
// among them); then the cost of copying both status records (as a queued
// signal does) and writing them as JSON, 5 times a second, as a share of
// one core.

#include "sim/SimDromilBench.h"
#include "structs/ChargeParameter.h"
#include "workers/SerialComm.h"

#include "Common/drivers/RootPath.h"
#include "Sim/SimClock.h"
#include "Sim/SimMcBus.h"

#include "TimedRounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr double kTickMs = 200.0;
constexpr double kRecordsPerSecond = 5.0;
constexpr int kBringUpTicks = 100;

struct Sample
{
    double ms;
    qint64 bytes;
};

struct Summary
{
    double p50 = 0;
    double p99 = 0;
    double worst = 0;
    double meanBytes = 0;
    double worstBytes = 0;
    int overBudget = 0; // ticks longer than the 200 ms between ticks
};

Summary summarise(std::vector<Sample> samples)
{
    Summary s;
    if (samples.empty())
        return s;
    for (const Sample& sample : samples) {
        s.meanBytes += double(sample.bytes);
        s.worstBytes = std::max(s.worstBytes, double(sample.bytes));
        s.overBudget += sample.ms > kTickMs ? 1 : 0;
    }
    s.meanBytes /= double(samples.size());
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    s.p50 = samples[samples.size() / 2].ms;
    s.p99 = samples[std::min(samples.size() - 1, size_t(double(samples.size()) * 0.99))].ms;
    s.worst = samples.back().ms;
    return s;
}

double lineMs(double bytes)
{
    return bytes * 10.0 * 1000.0 / SimDromilBench::lineBaud;
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// The worker in its thread, ticked and timed from here.
class TickRig
{
public:
    TickRig(SimDromilBench& bench, std::shared_ptr<SimClock> clock) : bench(bench), clock(clock)
    {
        SerialComm::Timings timings;
        timings.tickMs = 0; // ticked here, 200 ms apart on the virtual clock
        timings.clock = clock;
        scm = new SerialComm(timings);
        started = scm->startWorker(true).errorCode == ERR_NONE;
    }
    ~TickRig() { ThreadedWorker::destroyAndWait(scm); }
    TickRig(const TickRig&) = delete;
    TickRig& operator=(const TickRig&) = delete;

    void onWorker(const std::function<void()>& job)
    {
        QMetaObject::invokeMethod(scm, job, Qt::BlockingQueuedConnection);
    }

    Sample tick()
    {
        clock->advance(qint64(kTickMs));
        const qint64 before = bench.bus().bytesCarried();
        const qint64 virtualBefore = clock->nowMs();
        double ms = 0;
        onWorker([&] {
            QElapsedTimer timer;
            timer.start();
            scm->processStateMachine();
            ms = double(timer.nsecsElapsed()) / 1e6;
        });
        // The worker's own waits pass on the virtual clock; on the
        // instrument they hold the tick.
        ms += double(clock->nowMs() - virtualBefore);
        return {ms, bench.bus().bytesCarried() - before};
    }

    bool monitoring(bool withPeripheral)
    {
        bool ready = false;
        onWorker([&] {
            ready = scm->gfciRecord().isInMonitoringState()
                    && (!withPeripheral
                        || scm->perifRecord().perifState == SerialComPerifStatus::PERIF_MONITORING);
        });
        return ready;
    }

    // Ticks until the GFCI board (and the peripheral) are monitored; the
    // ticks it took, or -1.
    int bringUp(bool withPeripheral, std::vector<Sample>& samples)
    {
        for (int i = 0; i < kBringUpTicks; ++i) {
            samples.push_back(tick());
            if (monitoring(withPeripheral))
                return i + 1;
        }
        return -1;
    }

    void records(SerialComGfciStatus& gfci, SerialComPerifStatus& perif)
    {
        onWorker([&] {
            gfci = scm->gfciRecord();
            perif = scm->perifRecord();
        });
    }

    bool started = false;

private:
    SimDromilBench& bench;
    std::shared_ptr<SimClock> clock;
    SerialComm* scm;
};

struct Case
{
    const char* name;
    const char* peripheral;
    QJsonValue faults; // the scenario's "faults"; undefined for none
    bool silent;       // a board that answers nothing
};

SimDromilScenario scenarioOf(const Case& c)
{
    SimDromilScenario scenario;
    QJsonObject json{{QStringLiteral("peripheral"), QString::fromLatin1(c.peripheral)}};
    if (!c.faults.isUndefined())
        json.insert(QStringLiteral("faults"), c.faults);
    const ErrorCodeString error = scenario.readJson(json);
    if (error.errorCode != ERR_NONE) {
        std::fprintf(stderr, "scenario refused: %s\n", qPrintable(error.errorString));
        std::exit(1);
    }
    return scenario;
}

void printRow(const char* name, const Summary& s)
{
    std::printf("%-46s %8.2f %8.2f %8.2f %7.1f%% %5d %8.0f %8.2f\n", name, s.p50, s.p99, s.worst,
                100.0 * s.worst / kTickMs, s.overBudget, s.meanBytes, lineMs(s.meanBytes));
}

void printRounds(const char* name, const TimedRounds& r)
{
    std::printf("%-28s %10.1f %10.1f %10.1f %11.4f%%\n", name, r.mean, r.p50, r.p99,
                100.0 * r.mean * kRecordsPerSecond / 1e6);
}

// Copying both records as a queued signal does, and writing them as one JSON
// document as the core hands them to its clients.
void measureRecords(const SerialComGfciStatus& gfci, const SerialComPerifStatus& perif, int rounds)
{
    volatile quint64 sink = 0;
    qint64 bytes = 0;
    const auto copy = [&] {
        const SerialComGfciStatus gfciCopy = gfci;
        const SerialComPerifStatus perifCopy = perif;
        sink = sink + gfciCopy.tickCounter + perifCopy.tickCounter;
    };
    const auto write = [&] {
        QJsonObject both;
        both.insert(QStringLiteral("scmGfciStatus"), gfci.toJsonObj());
        both.insert(QStringLiteral("scmPerifStatus"), perif.toJsonObj());
        bytes = QJsonDocument(both).toJson(QJsonDocument::Compact).size();
    };
    const TimedRounds copied = TimedRounds::of(rounds, copy);
    const TimedRounds written = TimedRounds::of(rounds, write);
    const TimedRounds both = TimedRounds::of(rounds, [&] {
        copy();
        write();
    });
    std::printf("\nboth status records, %d rounds (%lld bytes of JSON)\n", rounds, static_cast<long long>(bytes));
    std::printf("%-28s %10s %10s %10s %12s\n", "per round", "mean us", "p50 us", "p99 us", "core at 5/s");
    printRounds("copied", copied);
    printRounds("written as JSON", written);
    printRounds("copied and written", both);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int ticks = argument(argc, argv, "--ticks", 200);
    const int rounds = argument(argc, argv, "--rounds", 5000);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // The firmware images live in the program's library: keep it linked.
    if (!ChargeParameter().withDin70121)
        return 1;

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto clock = std::make_shared<SimClock>();
    SimDromilBench bench(clock);
    if (bench.start().errorCode != ERR_NONE) {
        std::fprintf(stderr, "the simulated line could not be made\n");
        return 1;
    }

    std::printf("serial peripheral worker on \"/dev/ttymxc1\" at %d baud, %d ticks a case, instrument time-outs\n",
                SimDromilBench::lineBaud, ticks);
    std::printf("%-46s %8s %8s %8s %8s %5s %8s %8s\n", "per tick (budget 200 ms)", "p50 ms", "p99 ms", "worst",
                "of tick", "over", "bytes", "line ms");

    // Each case starts on a fresh worker with every board answering, brought
    // to monitoring, then the fault is switched on and the ticks counted
    // from there: the silent board's loss and the scanning after it.
    const QJsonValue none(QJsonValue::Undefined);
    const QJsonObject deviceDataLost{{QStringLiteral("deviceDataLost"),
                                      QJsonObject{{QStringLiteral("device"), QStringLiteral("dornel7")},
                                                  {QStringLiteral("kind"), QStringLiteral("noReply")},
                                                  {QStringLiteral("command"), 3}}}};
    const Case cases[] = {
        {"GFCI + Dornel7, all answering", "Dornel7", none, false},
        {"GFCI + MITM, all answering", "MITM", none, false},
        {"GFCI, no peripheral (three probes a tick)", "none", none, false},
        {"GFCI + Dornel7, Dornel7 silent", "Dornel7", QJsonArray{QStringLiteral("loadBoxSilent")}, true},
        {"GFCI + Dornel7, GFCI silent", "Dornel7", QJsonArray{QStringLiteral("gfciSilent")}, true},
        {"GFCI silent, no peripheral", "none", QJsonArray{QStringLiteral("gfciSilent")}, true},
        // Acknowledges, then never sends its 1024 bytes: the 1000 ms time-out
        // holds the tick, three ticks running, before the error state.
        {"GFCI + Dornel7, Dornel7's device data lost", "Dornel7", deviceDataLost, false},
    };
    SerialComGfciStatus gfciRecord;
    SerialComPerifStatus perifRecord;
    double worstSilent = 0;
    const char* worstCase = "";
    for (const Case& c : cases) {
        const bool withPeripheral = std::strcmp(c.peripheral, "none") != 0;
        bench.setScenario(scenarioOf({c.name, c.peripheral, none, false}));
        TickRig rig(bench, clock);
        if (!rig.started) {
            std::fprintf(stderr, "the worker did not start\n");
            return 1;
        }
        std::vector<Sample> bringUp;
        const int upTicks = rig.bringUp(withPeripheral, bringUp);
        if (upTicks < 0) {
            std::fprintf(stderr, "%s: not monitoring after %d ticks\n", c.name, kBringUpTicks);
            return 1;
        }
        if (!c.faults.isUndefined())
            bench.setScenario(scenarioOf(c));
        std::vector<Sample> samples;
        samples.reserve(size_t(ticks));
        for (int i = 0; i < ticks; ++i)
            samples.push_back(rig.tick());
        const Summary s = summarise(samples);
        if (c.silent && s.worst > worstSilent) {
            worstSilent = s.worst;
            worstCase = c.name;
        }
        printRow(c.name, s);
        if (std::strcmp(c.peripheral, "Dornel7") == 0 && c.faults.isUndefined()) {
            const Summary up = summarise(bringUp);
            char name[64];
            std::snprintf(name, sizeof name, "  its bring-up (%d ticks, firmware checked)", upTicks);
            printRow(name, up);
            // The records a monitored load box gives: the biggest.
            rig.records(gfciRecord, perifRecord);
        }
    }
    std::printf("worst tick with one board silent: %.2f ms, %.1f%% of the 200 ms tick (%s)\n", worstSilent,
                100.0 * worstSilent / kTickMs, worstCase);

    measureRecords(gfciRecord, perifRecord, rounds);
    return 0;
}
