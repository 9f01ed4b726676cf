/*
 * Drives a charger controller from a test step by step and lets the test choose how its outgoing
 * requests are answered. Inputs such as pilot readings, measurements and load box status are
 * pushed in; a tick then advances the clock and runs the state machine, whose signals land in
 * slots that log them and post replies. The log, the held requests and the answer settings are
 * touched in the controller's thread alone, reached through a blocking call, so they need no lock.
 * A test checks that the start succeeded before anything else, because that blocking call needs
 * the controller's event loop to be running.
 */
#pragma once

#include "workers/ChargerController.h"
#include "helpers/WorkerRequester.h"

#include "Sim/SimClock.h"

#include "helpers/ScratchRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTest>

#include <functional>
#include <memory>

// The charger controller in its own thread on a virtual clock, ticked by the
// test. Its requests to the GFCI board and the power-line worker are
// recorded in its thread and answered as those workers do, queued back into
// it: at once with the set result, or held until the test answers.
class ChargerControllerRig
{
public:
    // One signal the controller emitted. At most one of the two callbacks is set: answer takes
    // just an error, specsAnswer takes an error and the charger's status.
    struct Request
    {
        QString name;
        // The signal's numeric arguments in their order, with enums and bools cast to double: a
        // maintainCharge of 400, 50 and 80 is kept as {400, 50, 80}, a permission of true as {1}.
        QList<double> values;
        eLambda answer;
        sLambda specsAnswer;
        // Virtual time of the request. tick() advances the clock before it runs the state machine,
        // so a request made in a tick bears the time after the 100 ms step.
        qint64 atMs = 0;
    };

    ChargerControllerRig()
    {
        ChargerController::Timings timings;
        timings.tickMs = 0;
        timings.clock = clock;
        ccm = new ChargerController(timings, nullptr);
        // Connected before the thread starts, so that no request the controller makes while
        // starting is missed.
        recordRequests();
        requester.connectTo(ccm);
        started = ccm->startWorker(true).errorCode == 0;
    }
    // The controller has to end here, in the destructor's body: its slots write to members of this
    // object, which are destroyed once the body is done.
    ~ChargerControllerRig() { ThreadedWorker::destroyAndWait(ccm); }
    ChargerControllerRig(const ChargerControllerRig&) = delete;
    ChargerControllerRig& operator=(const ChargerControllerRig&) = delete;

    // Runs fn in the controller's thread after everything queued there.
    void onWorker(const std::function<void()>& fn) const
    {
        // Blocks until fn has run, which is why callers may capture their locals by reference.
        // Called from the controller's own thread it would deadlock, so it must not be used inside
        // a recorded slot or an answer.
        QMetaObject::invokeMethod(ccm, fn, Qt::BlockingQueuedConnection);
    }
    void tick(int count = 1)
    {
        // Each tick is 100 ms of virtual time, so tick(5) moves the clock by 500 ms. Answers
        // posted in one tick are already queued when the next one is, and so run before it.
        for (int i = 0; i < count; ++i) {
            clock->advance(100);
            onWorker([this] { ccm->processStateMachine(); });
        }
        onWorker([] {}); // answers posted by the last tick
    }
    // Ticks until the state is reached or maxTicks have passed.
    bool tickUntil(ChargerControllerStatus::CCM_STATE state, int maxTicks = 2000)
    {
        // The state is looked at before each tick: if it is already reached, no time passes. The
        // default limit of 2000 ticks is 200 s of virtual time.
        for (int i = 0; i < maxTicks && status().ccmState != state; ++i)
            tick();
        return status().ccmState == state;
    }

    // A request as the core sends it, from this thread; its answer.
    ErrorCodeString call(const std::function<void(const eLambda&)>& job)
    {
        // Shared with the callback, so an answer that comes after the wait below was given up
        // still writes to live memory.
        auto result = std::make_shared<std::pair<bool, ErrorCodeString>>();
        requester.request([job, result] { job([result](ErrorCodeString err) { *result = {true, err}; }); });
        // The answer comes back through this thread's event loop.
        QElapsedTimer waited;
        waited.start();
        // The limit is 10 s of real time. The virtual clock stands still meanwhile, so a request
        // the controller answers only in a later tick ends as ERR_TIMEOUT.
        while (!result->first && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return result->first ? result->second : ErrorCodeString(ERR_TIMEOUT, QStringLiteral("no answer"));
    }
    ErrorCodeString startTest(const ChargeParameter& param)
    {
        return call([this, param](const eLambda& cb) { ccm->startTest(param, cb); });
    }
    ErrorCodeString stopTest() { return call([this](const eLambda& cb) { ccm->stopTest(cb); }); }
    ErrorCodeString exitFromError() { return call([this](const eLambda& cb) { ccm->exitFromError(cb); }); }

    ChargerControllerStatus status() const
    {
        ChargerControllerStatus copy;
        onWorker([this, &copy] { copy = ccm->currentStatus(); });
        return copy;
    }

    // The board's reading of the pilot, the proximity and the CCS1 latch.
    void setPilot(EVSE_CP_STATE cp, double duty, EVSE_PROX_STATUS prox, bool locked = false)
    {
        struct Plateau { double high, low, hz; };
        // States not listed in the switch keep this steady 12 V without a frequency. B2 with a
        // duty of 5, for example, gives 9 V high, -11.5 V low, 1000 Hz and 5.
        Plateau p{12, 12, 0};
        switch (cp) {
        case EVSE_CP_STATE_B1: p = {9, 9, 0}; break;
        case EVSE_CP_STATE_B2: p = {9, -11.5, 1000}; break;
        case EVSE_CP_STATE_C: p = {6, -11.5, 1000}; break;
        case EVSE_CP_STATE_E: p = {0, 0, 0}; break;
        default: break;
        }
        // One voltage for each named proximity state; any other value falls to 3.6 V.
        const double ppVolts = prox == EVSE_PROX_CONNECTED ? 1.5
                             : prox == EVSE_PROX_BUTTON_PRESSED ? 2.8
                             : prox == EVSE_PROX_NOT_CONNECTED ? 4.5 : 3.6;
        gfci.gfciStatus.cpHighVoltage = float(p.high);
        gfci.gfciStatus.cpLowVoltage = float(p.low);
        gfci.gfciStatus.cpFrequency = float(p.hz);
        gfci.gfciStatus.cpDutyCycle = float(duty);
        gfci.gfciStatus.ppVoltage = float(ppVolts);
        gfci.gfciStatus.ccs1Locked = locked;
        // The whole record is sent, so fields set earlier through changeGfci() stay as they were.
        // The copy keeps the controller's thread away from gfci, which belongs to the test's
        // thread.
        const SerialComGfciStatus copy = gfci;
        onWorker([this, copy] { ccm->newScmGfciStatus(copy); });
    }
    // Any other field of the board's status (latches, CHAdeMO lines).
    void changeGfci(const std::function<void(GfciStatus&)>& change)
    {
        // The change stays in the kept record and goes out again with later calls; only the six
        // fields setPilot() writes are replaced by it.
        change(gfci.gfciStatus);
        const SerialComGfciStatus copy = gfci;
        onWorker([this, copy] { ccm->newScmGfciStatus(copy); });
    }
    void setMeasured(double va, double ia, double vd, double id)
    {
        MetTdResults results;
        // The highest index used is 7, hence eight entries. Voltage and current go to acRms for
        // the AC pair and to dc for the DC pair; the other channels keep their defaults.
        results.chanAvg.resize(8);
        results.chanAvg[ChargerControllerRigChannels::va].acRms = va;
        results.chanAvg[ChargerControllerRigChannels::ia].acRms = ia;
        results.chanAvg[ChargerControllerRigChannels::vd].dc = vd;
        results.chanAvg[ChargerControllerRigChannels::id].dc = id;
        // Put from this thread, as the engine puts it; taken at the next tick.
        ccm->waitingTdResults()->put(results);
    }
    void setLoadBox(SerialComPerifStatus::SCM_PERIF_DEVICE device, bool loadEnabled)
    {
        // Built anew on each call, unlike the board's record, so nothing carries over from an
        // earlier call.
        SerialComPerifStatus perif;
        perif.connectedDevice = device;
        perif.perifState = loadEnabled ? SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH
                                       : SerialComPerifStatus::PERIF_MONITORING;
        onWorker([this, perif] { ccm->newScmPerifStatus(perif); });
    }

    QList<Request> requests() const
    {
        QList<Request> copy;
        onWorker([this, &copy] { copy = recorded; });
        return copy;
    }
    QStringList requestNames() const
    {
        QStringList names;
        for (const Request& request : requests())
            names << request.name;
        return names;
    }
    // Empties the log only: held requests still wait for answerHeld(), and the force stop count
    // and the errors stay.
    void clearRequests() { onWorker([this] { recorded.clear(); }); }
    int forceStops() const
    {
        int count = 0;
        onWorker([this, &count] { count = forceStopCount; });
        return count;
    }
    QList<ErrorCodeString> errors() const
    {
        QList<ErrorCodeString> copy;
        onWorker([this, &copy] { copy = reported; });
        return copy;
    }

    // Answers the held requests (oldest first) as the worker would.
    void answerHeld(const ErrorCodeString& err = ErrorCodeString())
    {
        // The answers are posted, not called in the loop: a callback may raise a new request,
        // which while holding is appended to held. Run later, it finds the list already cleared
        // and its request waits for the next answerHeld(). The err given here goes to every held
        // request, whatever answers were set by name.
        onWorker([this, err] {
            for (const Request& request : held) {
                if (request.answer)
                    post([cb = request.answer, err] { cb(err); });
                if (request.specsAnswer)
                    post([cb = request.specsAnswer, err, charger = charger] { cb(err, charger); });
            }
            held.clear();
        });
        onWorker([] {});
    }
    // Configuration, set before the requests it concerns (from this thread
    // only while the controller is between ticks).
    void setPlcAnswer(const QString& name, const ErrorCodeString& err)
    {
        // The name is the one given in recordRequests(), such as "slac". It has no effect on "cp",
        // "lock" and "permission", which take the result of setGfciAnswer().
        onWorker([this, name, err] { plcFailures[name] = err; });
    }
    void setCharger(const ChargerStatus& nCharger) { onWorker([this, nCharger] { charger = nCharger; }); }
    // Turning holding off does not release what is already held; answerHeld() does that.
    void holdAnswers(bool hold) { onWorker([this, hold] { holding = hold; }); }
    void setGfciAnswer(const ErrorCodeString& err) { onWorker([this, err] { gfciResult = err; }); }

    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    ChargerController* ccm = nullptr;
    bool started = false;

private:
    struct ChargerControllerRigChannels
    {
        static constexpr int va = 0, ia = 3, vd = 6, id = 7;
    };

    // Queued although the caller is already in the controller's thread, so the callback runs after
    // the code that emitted the request has returned, not in the middle of it.
    void post(const std::function<void()>& answer) const { QMetaObject::invokeMethod(ccm, answer, Qt::QueuedConnection); }

    void record(const QString& name, const QList<double>& values, const eLambda& answer, const sLambda& specs,
                bool gfciBoard)
    {
        Request request{name, values, answer, specs, clock->nowMs()};
        recorded << request;
        if (holding) {
            held << request;
            return;
        }
        // Chosen when the request is made, so a setting changed later does not alter an answer
        // already queued. A name without an entry yields a default ErrorCodeString.
        const ErrorCodeString err = gfciBoard ? gfciResult : plcFailures.value(name);
        if (answer)
            post([answer, err] { answer(err); });
        if (specs)
            post([specs, err, charger = charger] { specs(err, charger); });
    }

    void recordRequests()
    {
        // Direct slots run in the thread that emits, which puts each record in its place in the
        // order of the requests and reads the clock at that moment.
        const auto direct = Qt::DirectConnection;
        // Makes the slot for requests that carry nothing but an error callback. The name is
        // captured by value because the slot outlives this helper.
        auto e = [this](const QString& name) {
            return [this, name](const eLambda& cb) { record(name, {}, cb, sLambda(), false); };
        };
        QObject::connect(ccm, &ChargerController::gfciSetCpStateReq, ccm,
                         [this](const EVSE_CP_STATE& cp, const eLambda& cb) {
                             record(QStringLiteral("cp"), {double(cp)}, cb, sLambda(), true);
                         }, direct);
        QObject::connect(ccm, &ChargerController::gfciSetActuatorLockReq, ccm,
                         [this](GFCI_ACTUATOR actuator, bool lock, const eLambda& cb) {
                             record(QStringLiteral("lock"), {double(actuator), double(lock)}, cb, sLambda(), true);
                         }, direct);
        QObject::connect(ccm, &ChargerController::gfciSetVehChargePermReq, ccm,
                         [this](bool permit, const eLambda& cb) {
                             record(QStringLiteral("permission"), {double(permit)}, cb, sLambda(), true);
                         }, direct);
        QObject::connect(ccm, &ChargerController::plcInitReq, ccm,
                         [this](double v, double i, double p, bool din, bool iso2, bool iso20, const eLambda& cb) {
                             record(QStringLiteral("init"), {v, i, p, double(din), double(iso2), double(iso20)}, cb,
                                    sLambda(), false);
                         }, direct);
        QObject::connect(ccm, &ChargerController::plcStartSlacReq, ccm, e("slac"), direct);
        QObject::connect(ccm, &ChargerController::plcSeccDiscoveryReq, ccm, e("sdp"), direct);
        QObject::connect(ccm, &ChargerController::plcProcessSupportedAppProtocolReq, ccm, e("app"), direct);
        QObject::connect(ccm, &ChargerController::plcProcessSessionSetupReq, ccm, e("setup"), direct);
        QObject::connect(ccm, &ChargerController::plcProcessServiceDiscoveryReq, ccm, e("service"), direct);
        QObject::connect(ccm, &ChargerController::plcProcessServicePaymentSelectionReq, ccm, e("payment"), direct);
        QObject::connect(ccm, &ChargerController::plcProcessContractAuthenticationReq, ccm, e("auth"), direct);
        QObject::connect(ccm, &ChargerController::plcProcessChargeParameterDiscoveryReq, ccm,
                         [this](const sLambda& cb) { record(QStringLiteral("discovery"), {}, eLambda(), cb, false); },
                         direct);
        QObject::connect(ccm, &ChargerController::plcCableCheckReq, ccm, e("cableCheck"), direct);
        QObject::connect(ccm, &ChargerController::plcPreChargeReq, ccm,
                         [this](double v, double i, const eLambda& cb) {
                             record(QStringLiteral("preCharge"), {v, i}, cb, sLambda(), false);
                         }, direct);
        QObject::connect(ccm, &ChargerController::plcMaintainPreChargeReq, ccm,
                         [this](double v, double i, const eLambda& cb) {
                             record(QStringLiteral("maintainPreCharge"), {v, i}, cb, sLambda(), false);
                         }, direct);
        QObject::connect(ccm, &ChargerController::plcStartChargeReq, ccm,
                         [this](double v, double i, const sLambda& cb) {
                             record(QStringLiteral("startCharge"), {v, i}, eLambda(), cb, false);
                         }, direct);
        QObject::connect(ccm, &ChargerController::plcMaintainChargeReq, ccm,
                         [this](double v, double i, int8_t soc, const sLambda& cb) {
                             record(QStringLiteral("maintainCharge"), {v, i, double(soc)}, eLambda(), cb, false);
                         }, direct);
        QObject::connect(ccm, &ChargerController::plcStopChargeReq, ccm, e("stopCharge"), direct);
        QObject::connect(ccm, &ChargerController::plcWeldingDetectionReq, ccm, e("weld"), direct);
        QObject::connect(ccm, &ChargerController::plcStopSessionReq, ccm, e("stopSession"), direct);
        QObject::connect(ccm, &ChargerController::plcCloseSocketsReq, ccm, e("closeSockets"), direct);
        // Only counted: it has no callback to answer, is not in the request log and is unaffected
        // by holding.
        QObject::connect(ccm, &ChargerController::plcForceStopReq, ccm, [this] { ++forceStopCount; }, direct);
        QObject::connect(ccm, &ChargerController::testingError, ccm,
                         [this](const QString&, const ErrorCodeString& err) { reported << err; }, direct);
    }

    // Exists before the constructor's body creates the controller and is destroyed after the
    // destructor's body has ended it.
    ScratchRoot root; // the GPIO lines
    WorkerRequester requester;
    SerialComGfciStatus gfci;
    QList<Request> recorded;
    QList<Request> held;
    QMap<QString, ErrorCodeString> plcFailures;
    ChargerStatus charger;
    ErrorCodeString gfciResult;
    bool holding = false;
    int forceStopCount = 0;
    QList<ErrorCodeString> reported;
};
