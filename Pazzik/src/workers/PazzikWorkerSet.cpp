#include "workers/PazzikWorkerSet.h"

#include "Common/drivers/WorkerLifetimes.h"
#include "workers/Ludran3SerialServer.h"
#include "workers/MetrologyEngine.h"
#include "workers/SerialComm.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"

#include <QCoreApplication>

namespace {

// A child never started goes with a deleteLater, a started one is waited
// for on its own thread.
template <typename Worker>
void letGo(Worker*& worker, QObject* owner)
{
    if (!worker)
        return;
    if (worker->parent() == owner)
        worker->deleteLater();
    else
        WorkerLifetimes::end(worker, owner);
    worker = nullptr;
}

}

PazzikWorkerSet::PazzikWorkerSet(const PazzikCoreWiring::Workers& parts, QObject* owner, bool owns)
    : workers(parts), core(owner), ownsWorkers(owns), clientEngine(parts.met), clientBus(parts.scm)
{
    if (!ownsWorkers)
        return;
    for (QObject* worker : std::initializer_list<QObject*>{workers.mon, workers.met, workers.wfg, workers.scm, workers.l3s}) {
        if (worker)
            worker->setParent(core);
    }
}

PazzikCoreWiring::Workers PazzikWorkerSet::instrumentWorkers(quint16 jsonPort,
                                                            std::shared_ptr<I_MetrologyAdcControl> adcs)
{
    PazzikCoreWiring::Workers workers;
    workers.mon = UnitMonitor::getInstance();
    workers.met = MetrologyEngine::getInstance(std::move(adcs));
    workers.wfg = WfgEngine::getInstance();
    workers.scm = SerialComm::getInstance();
    workers.l3s = Ludran3SerialServer::getInstance(jsonPort);
    return workers;
}

PazzikCoreWiring::Workers PazzikWorkerSet::forClients() const
{
    PazzikCoreWiring::Workers reachable;
    reachable.met = clientEngine.load();
    reachable.wfg = workers.wfg;
    reachable.scm = clientBus.load();
    return reachable;
}

void PazzikWorkerSet::start(bool generatorUnit)
{
    if (generatorUnit)
        WorkerLifetimes::startInOrder({workers.mon, workers.wfg, workers.l3s});
    else
        WorkerLifetimes::startInOrder({workers.scm, workers.mon, workers.wfg, workers.met});
    QCoreApplication::processEvents();
}

// A generator unit measures nothing and masters no bus; only a generator
// unit serves a station.
void PazzikWorkerSet::letGoUnused(bool generatorUnit)
{
    if (generatorUnit) {
        clientEngine.store(nullptr);
        clientBus.store(nullptr);
        letGo(workers.met, core);
        letGo(workers.scm, core);
    } else {
        letGo(workers.l3s, core);
    }
}

void PazzikWorkerSet::endAll()
{
    if (!ownsWorkers)
        return;
    WorkerLifetimes::end(workers.scm, core);
    WorkerLifetimes::end(workers.wfg, core);
    WorkerLifetimes::end(workers.l3s, core);
    WorkerLifetimes::end(workers.mon, core);
    WorkerLifetimes::end(workers.met, core);
}
