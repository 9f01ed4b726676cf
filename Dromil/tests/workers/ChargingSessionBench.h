#pragma once

#include "workers/ChargerController.h"
#include "workers/SerialComm.h"
#include "helpers/WorkerRequester.h"

#include "sim/SimDromilBench.h"

#include "Sim/SimClock.h"

#include "helpers/ScratchRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <memory>

// The charger controller and the serial peripheral worker, each in its own
// thread, wired to each other as the core wires them, on the simulated bench
// and one virtual clock. The test plays the core: it starts and stops the
// session, prepares the load box and reports the battery; it ticks the
// controller every 100 ms and the serial worker every 200 ms, each after the
// bench's measurement of that moment.
class ChargingSessionBench
{
public:
    explicit ChargingSessionBench(const SimDromilScenario& scenario)
    {
        bench.setScenario(scenario);
        SerialComm::Timings scmTimings;
        scmTimings.tickMs = 0;
        scmTimings.jumpSettleMs = 0;
        scmTimings.timeoutScale = 10; // a loaded host may pause the line
        scmTimings.clock = clock;
        scm = new SerialComm(scmTimings);
        ChargerController::Timings ccmTimings;
        ccmTimings.tickMs = 0;
        ccmTimings.clock = clock;
        ccm = new ChargerController(ccmTimings, nullptr);
        wire();
        ccmRequester.connectTo(ccm);
        scmRequester.connectTo(scm);
        started = bench.start().errorCode == 0 && scm->startWorker(true).errorCode == 0
                  && ccm->startWorker(true).errorCode == 0;
    }
    ~ChargingSessionBench()
    {
        ThreadedWorker::destroyAndWait(ccm);
        ThreadedWorker::destroyAndWait(scm);
    }
    ChargingSessionBench(const ChargingSessionBench&) = delete;
    ChargingSessionBench& operator=(const ChargingSessionBench&) = delete;

    // One 100 ms step: the controller's tick, and the serial worker's every
    // other step; then whatever each sent the other is handled.
    void step()
    {
        clock->advance(100);
        // Put from this thread, as the engine puts them.
        const MetTdResults results = bench.measurement();
        ccm->waitingTdResults()->put(results);
        onCcm([this] { ccm->processStateMachine(); });
        if (++steps % 2 == 0) {
            scm->waitingTdResults()->put(results);
            onScm([this] { scm->processStateMachine(); });
        }
        for (int i = 0; i < 2; ++i) {
            onScm([] {});
            onCcm([] {});
        }
    }
    bool stepUntil(const std::function<bool()>& done, int maxSteps)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }
    bool stepUntilState(ChargerControllerStatus::CCM_STATE state, int maxSteps)
    {
        return stepUntil([this, state] { return status().ccmState == state; }, maxSteps);
    }

    // The core's part: the boards up and monitored, then the load box
    // prepared for the port type and the session started.
    bool boardsReady()
    {
        return stepUntil([this] {
            SerialComGfciStatus gfci;
            SerialComPerifStatus perif;
            onScm([&] {
                gfci = scm->gfciRecord();
                perif = scm->perifRecord();
            });
            return gfci.isInMonitoringState() && perif.perifState == SerialComPerifStatus::PERIF_MONITORING;
        }, 200);
    }
    ErrorCodeString perifInit(PortType::PORT_TYPE portType)
    {
        return ask(scmRequester, [this, portType](const eLambda& cb) { scm->perifInit(portType, cb); });
    }
    ErrorCodeString startTest(const ChargeParameter& param)
    {
        return ask(ccmRequester, [this, param](const eLambda& cb) { ccm->startTest(param, cb); });
    }
    ErrorCodeString stopTest() { return ask(ccmRequester, [this](const eLambda& cb) { ccm->stopTest(cb); }); }
    void setBattPercent(qint32 percent) { onCcm([this, percent] { ccm->setBattPercent(percent); }); }

    ChargerControllerStatus status() const
    {
        ChargerControllerStatus copy;
        onCcm([this, &copy] { copy = ccm->currentStatus(); });
        return copy;
    }
    SerialComGfciStatus gfciRecord() const
    {
        SerialComGfciStatus copy;
        onScm([this, &copy] { copy = scm->gfciRecord(); });
        return copy;
    }
    // The status records as broadcast, in their JSON form.
    QList<QJsonObject> broadcasts() const
    {
        QMutexLocker locker(&mutex);
        return statusJson;
    }
    // The states the broadcasts passed, each once per stay.
    QList<quint32> statesPassed() const
    {
        QMutexLocker locker(&mutex);
        return states;
    }
    QList<ErrorCodeString> errors() const
    {
        QMutexLocker locker(&mutex);
        return reported;
    }
    double measured(SimDromilBench::Channel channel) const
    {
        const MetTdResults results = bench.measurement();
        return channel == SimDromilBench::VD || channel == SimDromilBench::ID ? results.chanAvg[channel].dc
                                                                             : results.chanAvg[channel].acRms;
    }

    void onCcm(const std::function<void()>& fn) const { QMetaObject::invokeMethod(ccm, fn, Qt::BlockingQueuedConnection); }
    void onScm(const std::function<void()>& fn) const { QMetaObject::invokeMethod(scm, fn, Qt::BlockingQueuedConnection); }

    ScratchRoot root; // first: outlives the line and the workers
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    SimDromilBench bench{clock};
    SerialComm* scm = nullptr;
    ChargerController* ccm = nullptr;
    bool started = false;

private:
    void wire()
    {
        // The records as the program passes them: each left for the other's tick.
        QObject::connect(ccm, &ChargerController::newCcmStatus, scm,
                         [waiting = scm->waitingCcmStatus()](const ChargerControllerStatus& status) {
                             waiting->put(status);
                         },
                         Qt::DirectConnection);
        QObject::connect(ccm, &ChargerController::gfciSetCpStateReq, scm, &SerialComm::gfciSetCpState);
        QObject::connect(ccm, &ChargerController::gfciSetActuatorLockReq, scm, &SerialComm::gfciSetActuatorLocked);
        QObject::connect(ccm, &ChargerController::gfciSetVehChargePermReq, scm, &SerialComm::gfciSetVehChargePerm);
        QObject::connect(scm, &SerialComm::newScmGfciStatus, ccm,
                         [waiting = ccm->waitingGfciStatus()](const SerialComGfciStatus& status) {
                             waiting->put(status);
                         },
                         Qt::DirectConnection);
        QObject::connect(scm, &SerialComm::newScmPerifStatus, ccm,
                         [waiting = ccm->waitingPerifStatus()](const SerialComPerifStatus& status) {
                             waiting->put(status);
                         },
                         Qt::DirectConnection);
        QObject::connect(ccm, &ChargerController::newCcmStatus, ccm, [this](const ChargerControllerStatus& status) {
            QMutexLocker locker(&mutex);
            statusJson << status.toJsonObj();
            if (states.isEmpty() || states.last() != quint32(status.ccmState))
                states << quint32(status.ccmState);
        }, Qt::DirectConnection);
        QObject::connect(ccm, &ChargerController::testingError, ccm,
                         [this](const QString&, const ErrorCodeString& err) {
                             QMutexLocker locker(&mutex);
                             reported << err;
                         }, Qt::DirectConnection);
    }

    static ErrorCodeString ask(WorkerRequester& requester, const std::function<void(const eLambda&)>& job)
    {
        auto result = std::make_shared<std::pair<bool, ErrorCodeString>>();
        requester.request([job, result] { job([result](ErrorCodeString err) { *result = {true, err}; }); });
        QElapsedTimer waited;
        waited.start();
        while (!result->first && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return result->first ? result->second : ErrorCodeString(ERR_TIMEOUT, QStringLiteral("no answer"));
    }

    WorkerRequester ccmRequester;
    WorkerRequester scmRequester;
    qint64 steps = 0;
    mutable QMutex mutex;
    QList<QJsonObject> statusJson;
    QList<quint32> states;
    QList<ErrorCodeString> reported;
};
