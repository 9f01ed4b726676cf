#pragma once

#include "sim/SimComparatorBench.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloBurden.h"

#include "helpers/ConsoleHardware.h"

#include <QJsonDocument>

#include <memory>
#include <vector>

// The console's sample path on the simulated bench, in one thread and on
// simulated time: the bench sets the simulator's channels, the simulator
// fills the ring every millisecond, the engine drains it every 15 ms and
// its frequency-domain results are collected.
class BenchRun
{
public:
    class Engine : public MetrologyEngine
    {
    public:
        explicit Engine(std::shared_ptr<I_Clock> clock) : MetrologyEngine(std::move(clock))
        {
            pollInterval = 24 * 3600 * 1000; // polled by the run, never by its timer
        }
        void poll() { checkForAvaiableData(); }
    };

    // The comparison as the console forms it from one result: phases taken
    // against the reference, the error channel's angle turned into alpha.
    struct Reading
    {
        YarloBoralt boralt;
        YarloBurden burden;
    };

    static double wrap180(double degrees) { return euclideanModulo(degrees + 180, 360) - 180; }

    static Reading reading(const MetFdResults& results, const YarloModel& model)
    {
        const QVector<MetFdChan>& chan = results.chanInst;
        const auto phase = [&chan](int c, int against) {
            return euclideanModulo(chan[c].phase - chan[against].phase, 360);
        };
        const int ref = model.refIndex();
        const bool vt = model.borxType() == YarloModel::VoltageComparator;
        Reading r;
        r.boralt = YarloBoralt(chan[ref].rmsFund, chan[model.errIndex()].rmsFund, chan[model.tutIndex()].rmsFund,
                               wrap180(180 - phase(model.errIndex(), ref)), phase(model.tutIndex(), ref), vt);
        const int burdenChan = chan[model.burdenCompIndex()].rmsFund < 1 ? model.burdenCompIndex2()
                                                                          : model.burdenCompIndex();
        const int v = vt ? model.tutIndex() : burdenChan;
        const int i = vt ? burdenChan : model.tutIndex();
        r.burden = YarloBurden(chan[v].rmsFund, chan[i].rmsFund, wrap180(-phase(i, v)));
        return r;
    }

    BenchRun()
    {
        simulator = std::make_unique<M4Simulator>(clock);
        bench = std::make_unique<SimComparatorBench>(hw.devices, simulator.get());
    }
    ~BenchRun()
    {
        bench.reset();
        simulator.reset();
        engine.reset();
    }

    // The console as its core sets it up: the bench's calibration, the
    // acquisition of the core at the scenario's frequency, converters on.
    void startConsole(const SimBenchScenario& scenario)
    {
        const MetCalibration cal = SimComparatorBench::calibration(scenario.model);
        hw.root.writeFile("/home/root/Yarlo/MET_Calibration.json", QJsonDocument(cal.toJsonObj()).toJson());
        engine = std::make_unique<Engine>(clock);
        QObject::connect(engine.get(), &I_MetrologyEngine::fdMeasured, engine.get(),
                         [this](const MetFdResults& r) { results.push_back(r); }, Qt::DirectConnection);
        engine->initialize();
        MetAcquire acquire;
        acquire.referenceChannel = 0;
        acquire.powerPair[0] = MetPowerPair(true, 0, -99, true, 3, -99, true, 1.0);
        acquire.powerPair[1] = MetPowerPair(true, 1, -99, true, 4, -99, true, 1.0);
        acquire.powerPair[2] = MetPowerPair(true, 2, -99, true, 5, -99, true, 1.0);
        acquire.referencePowPair = 0;
        acquire.useMeteringPhasors = false;
        acquire.fundamentalFrequency = scenario.frequency;
        engine->setAndStartAcquire(acquire, false, {});
        engine->setAdcEnabled(true);
        bench->setScenario(scenario);
    }

    void run(qint64 ms)
    {
        for (qint64 t = 0; t < ms; ++t) {
            clock->advance(1);
            simulator->readSpiSim();
            if (clock->nowMs() % 15 == 0)
                engine->poll();
        }
    }

    // Results from now on, after the engine's pipeline has refilled with
    // what the channels carry now.
    std::vector<Reading> settledReadings(const YarloModel& model, qint64 ms = 600)
    {
        run(200);
        results.clear();
        run(ms);
        std::vector<Reading> readings;
        for (const MetFdResults& r : results)
            readings.push_back(reading(r, model));
        return readings;
    }

    ConsoleHardware hw;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<M4Simulator> simulator;
    std::unique_ptr<SimComparatorBench> bench;
    std::vector<MetFdResults> results;
};
