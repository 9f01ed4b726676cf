#pragma once

#include "helpers/CoreTeardown.h"
#include "Common/database/DatabaseHandle.h"
#include "helpers/AwaitedAnswer.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "helpers/WorkerRequester.h"
#include "sim/SimPazzik.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikCalibration.h"
#include "sim/SimPazzikSeed.h"
#include "workers/PazzikCore.h"
#include "workers/PazzikMetaTypes.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

// A meter test board core on its own thread without workers or window, on
// the simulated unit of a scenario under a scratch root (seeded as a set-up
// unit unless a test writes its own files first). Its clock and wall time are
// the test's; a tick is asked for as the watchdog or a result asks for one
// (its own watchdog waits an hour unless a test sets it), and every
// status it broadcasts is kept. Requests are made as the window makes them,
// so that their answers come back to the test's thread.
class PazzikCoreRig
{
public:
    explicit PazzikCoreRig(const SimPazzikScenario& scenario = SimPazzikScenario()) : scenario(scenario)
    {
        PazzikMetaTypes::registerAll();
        PlatformFactory::set(platform);
        SimGpioLines::create({PazzikFpga::resetGpio});
        unit = std::make_unique<SimPazzik>(platform);
        unit->bench().setScenario(scenario);
    }
    ~PazzikCoreRig()
    {
        stop();
        unit.reset();
        PlatformFactory::set(nullptr);
    }
    PazzikCoreRig(const PazzikCoreRig&) = delete;
    PazzikCoreRig& operator=(const PazzikCoreRig&) = delete;

    void seed() { QCOMPARE(int(SimPazzikSeed::seed(scenario).errorCode), 0); }

    // Starts the core with the options a test changed; what `beforeStart`
    // queues reaches the core during its start, as a worker's reports do.
    bool start(const std::function<void(PazzikCore*)>& beforeStart = {})
    {
        options.jsonPort = 0; // any free port: the host's 1235 is not ours
        if (options.metTimeoutMs == PazzikCore::Options().metTimeoutMs)
            options.metTimeoutMs = 3600000; // the test ticks the core itself
        options.clock = clock;
        options.now = [this] { return now; };
        options.quitWhenDestroyed = false;
        options.ownsWorkers = false;
        core = new PazzikCore(PazzikCore::Parts(), options);
        QObject::connect(core, &PazzikCore::systemStatusChanged, &receiver,
                         [this](const PazzikStatus& s) { statuses << s; });
        if (beforeStart)
            beforeStart(core);
        return core->startWorkerBlocking().errorCode == ERR_NONE;
    }

    void stop()
    {
        deleteCoreOnItsThread(core);
    }

    // What the workers report during the start of a set-up bench: the
    // modules of the scenario's sockets, a generator calibrated for it and
    // the metrology calibration of the given date.
    void announceUnit(PazzikCore* started, const QDateTime& calDate)
    {
        unit->attachCore(started);
        const MetCalibration cal = calibration(calDate);
        QMetaObject::invokeMethod(started, [started, cal] { started->newMetEngineCal(cal); }, Qt::QueuedConnection);
    }
    void announceUnit(PazzikCore* started) { announceUnit(started, now); }

    // One tick of the core as the watchdog runs it; its broadcast.
    PazzikStatus tick()
    {
        const int before = statuses.size();
        QMetaObject::invokeMethod(core, "missingFdSignal", Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return statuses.size() > before; }, 10000))
            return PazzikStatus();
        return statuses.last();
    }

    // A report of a worker, queued to the core as its signal would be, then a tick.
    PazzikStatus report(const std::function<void(PazzikCore*)>& call)
    {
        QMetaObject::invokeMethod(core, [c = core, call] { call(c); }, Qt::QueuedConnection);
        return measure();
    }

    // One tick of the core as a frequency-domain result runs it; its broadcast.
    PazzikStatus measure()
    {
        const int before = statuses.size();
        QMetaObject::invokeMethod(core, "newFdMeasurement", Qt::QueuedConnection, Q_ARG(MetFdResults, MetFdResults()));
        if (!QTest::qWaitFor([&] { return statuses.size() > before; }, 10000))
            return PazzikStatus();
        return statuses.last();
    }

    template <typename T>
    T readOnCore(const std::function<T(PazzikCore*)>& read)
    {
        T value{};
        QMetaObject::invokeMethod(core, [&] { value = read(core); }, Qt::BlockingQueuedConnection);
        return value;
    }

    // Asked as the window asks, so that the answer comes back to this thread.
    ErrorCodeString ask(const std::function<void(PazzikCore*, const eLambda&)>& request)
    {
        const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(-2, QStringLiteral("no answer")));
        WorkerRequester window;
        window.connectTo(core);
        window.request([request, asked = core, callback = answer.callback()] { request(asked, callback); });
        answer.wait();
        return answer.value();
    }

    QVector<SimCommandCall> calls(const QString& program) const
    {
        QVector<SimCommandCall> found;
        for (const SimCommandCall& call : platform->simRunner().calls()) {
            if (call.program == program)
                found << call;
        }
        return found;
    }

    // The unit's calibration at a date: calibrated, of the seed's model.
    static MetCalibration calibration(const QDateTime& calDate)
    {
        MetCalibration cal = SimPazzikCalibration::unitCalibration();
        cal.model = SimPazzikSeed::calibrationModel;
        cal.serialNo = SimPazzikSeed::unitSerial;
        cal.calDate = calDate;
        return cal;
    }

    SimPazzikScenario scenario;
    ScratchRoot root;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    PazzikCore::Options options;
    std::unique_ptr<SimPazzik> unit;
    PazzikCore* core = nullptr;
    QObject receiver;
    QVector<PazzikStatus> statuses;
};
