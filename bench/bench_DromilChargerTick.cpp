// The charger controller's 100 ms tick and the serial peripheral worker's
// 200 ms tick during a CCS1 AC charge on the simulated bench, the two workers
// wired as the core wires them (the bench of the controller's tests), the
// ticks driven from here on a virtual clock. Each tick is timed on its own
// thread (wall and thread CPU); the records they emit are copied and written
// as JSON at their full rate (the controller's status 10 a second, the GFCI
// board's and the peripheral's records 5 a second each, device data
// included), as the core's JSON clients receive them.
//
//   bench_DromilChargerTick [--seconds N]
//
// Prints, per worker, the tick's p50, p99 and worst wall time against its
// period and the CPU per second of run as a share of one core; then the
// records' copy and JSON cost per second.

#include "workers/ChargingSessionBench.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing
{
    std::vector<double> wallMs;
    double cpuMs = 0;

    void print(const char* name, double periodMs, double seconds)
    {
        if (wallMs.empty())
            return;
        std::sort(wallMs.begin(), wallMs.end());
        const double p50 = wallMs[wallMs.size() / 2];
        const double p99 = wallMs[std::min(wallMs.size() - 1, size_t(double(wallMs.size()) * 0.99))];
        std::printf("%-22s %6zu ticks  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms (%5.1f%% of %3.0f ms)  CPU %6.3f%% of a core\n",
                    name, wallMs.size(), p50, p99, wallMs.back(), 100.0 * wallMs.back() / periodMs, periodMs,
                    100.0 * cpuMs / (seconds * 1000.0));
    }
};

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// One timed tick of a worker, on its thread.
void timedTick(ChargingSessionBench& rig, bool controller, const MetTdResults& results, Timing& timing)
{
    double wall = 0;
    double cpu = 0;
    const auto tick = [&] {
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        if (controller) {
            rig.ccm->newTdMeasurement(results);
            rig.ccm->processStateMachine();
        } else {
            rig.scm->newTdMeasurement(results);
            rig.scm->processStateMachine();
        }
        cpu = threadCpuMs() - cpuBefore;
        wall = double(timer.nsecsElapsed()) / 1e6;
    };
    const qint64 virtualBefore = rig.clock->nowMs();
    controller ? rig.onCcm(tick) : rig.onScm(tick);
    // The serial worker's waits pass on the virtual clock; on the
    // instrument they hold its tick.
    wall += double(rig.clock->nowMs() - virtualBefore);
    timing.wallMs.push_back(wall);
    timing.cpuMs += cpu;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 60);

    ChargingSessionBench rig{SimDromilScenario()};
    ChargeParameter param;
    param.portType = PortType::CCS1_AC;
    param.testName = QStringLiteral("SL");
    param.targetCurrent = 3;
    if (!rig.started || !rig.boardsReady() || rig.perifInit(param.portType).errorCode != 0
        || rig.startTest(param).errorCode != 0
        || !rig.stepUntilState(ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, 600)) {
        std::fprintf(stderr, "the session did not reach the charge\n");
        return 1;
    }

    Timing controllerTicks;
    Timing serialTicks;
    for (int step = 0; step < seconds * 10; ++step) {
        rig.clock->advance(100);
        const MetTdResults results = rig.bench.measurement();
        timedTick(rig, true, results, controllerTicks);
        if (step % 2 == 0)
            timedTick(rig, false, results, serialTicks);
        rig.onScm([] {});
        rig.onCcm([] {});
    }
    if (rig.status().ccmState != ChargerControllerStatus::CCS1_AC_EVSE_CHARGING) {
        std::fprintf(stderr, "the charge did not last the run\n");
        return 1;
    }
    std::printf("CCS1 AC charge, %d s of run\n", seconds);
    controllerTicks.print("controller tick", 100, seconds);
    serialTicks.print("serial worker tick", 200, seconds);

    // The records as the core's clients get them: a copy (the queued
    // signal's) and its JSON text, at their rates.
    const ChargerControllerStatus ccm = rig.status();
    const SerialComGfciStatus gfci = rig.gfciRecord();
    SerialComPerifStatus perif;
    rig.onScm([&] { perif = rig.scm->perifRecord(); });
    const int rounds = 2000;
    qint64 bytes = 0;
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = threadCpuMs();
    for (int i = 0; i < rounds; ++i) {
        // One second's worth: 10 controller records, 5 of each board record.
        for (int n = 0; n < 10; ++n) {
            const ChargerControllerStatus copy = ccm;
            bytes += QJsonDocument(copy.toJsonObj()).toJson(QJsonDocument::Compact).size();
        }
        for (int n = 0; n < 5; ++n) {
            const SerialComGfciStatus gfciCopy = gfci;
            const SerialComPerifStatus perifCopy = perif;
            bytes += QJsonDocument(gfciCopy.toJsonObj()).toJson(QJsonDocument::Compact).size();
            bytes += QJsonDocument(perifCopy.toJsonObj()).toJson(QJsonDocument::Compact).size();
        }
    }
    const double cpuPerSecond = (threadCpuMs() - cpuBefore) / rounds;
    std::printf("records copied and written as JSON: %.3f ms CPU per second (%.3f%% of a core), %lld bytes a second\n",
                cpuPerSecond, cpuPerSecond / 10.0, static_cast<long long>(bytes / rounds));
    return 0;
}
