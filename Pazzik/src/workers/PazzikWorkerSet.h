#pragma once

#include "workers/PazzikCoreWiring.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

class I_MetrologyAdcControl;

class QObject;

// The meter test board core's workers through their lives: made the core's
// children when it owns them, started in the model's order, the ones the
// model does not use let go after the start, and each ended on its own
// thread before the core goes. A generator unit runs the monitor, the
// generator and the station server; a board the bus, the monitor, the
// generator and the metrology engine.
class PazzikWorkerSet
{
public:
    PazzikWorkerSet(const PazzikCoreWiring::Workers& workers, QObject* core, bool ownsWorkers);

    // The instrument's own, one of each.
    static PazzikCoreWiring::Workers instrumentWorkers(quint16 jsonPort, std::shared_ptr<I_MetrologyAdcControl> adcs);

    // Read on the core's thread.
    const PazzikCoreWiring::Workers& all() const { return workers; }
    // Read on the JSON connections' thread when it wires a new connection:
    // without the engine and the bus once the model let them go.
    PazzikCoreWiring::Workers forClients() const;

    // Each one's start-up reports (bus discovery, calibrations) reach the
    // core before the next starts.
    void start(bool generatorUnit);
    void letGoUnused(bool generatorUnit);
    // The bus first: nothing forwards to the generator unit once its engine goes.
    void endAll();

private:
    PazzikCoreWiring::Workers workers;
    QObject* core;
    bool ownsWorkers;
    std::atomic<MetrologyEngine*> clientEngine;
    std::atomic<SerialComm*> clientBus;
};
