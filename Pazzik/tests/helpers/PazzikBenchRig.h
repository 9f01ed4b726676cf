#pragma once

#include "helpers/CoreTeardown.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/AwaitedAnswer.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "drivers/PazzikBusRig.h"
#include "helpers/ScratchRoot.h"
#include "helpers/WorkerRequester.h"
#include "sim/SimPazzik.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikSeed.h"
#include "workers/MetrologyEngine.h"
#include "workers/PazzikCore.h"
#include "workers/PazzikMetaTypes.h"
#include "workers/SerialComm.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

// The whole meter test board as the program runs it, without its window:
// a seeded scratch root, the simulated unit started in real time (its bus,
// its companion core), and the core with its bus worker, unit monitor,
// generator engine and metrology engine. Requests are made as the window
// makes them.
class PazzikBenchRig
{
public:
    explicit PazzikBenchRig(const SimPazzikScenario& scenario)
    {
        PazzikMetaTypes::registerAll();
        PlatformFactory::set(platform);
        SimGpioLines::create({PazzikFpga::resetGpio});
        seeded = SimPazzikSeed::seed(scenario).errorCode == ERR_NONE;
        unit = std::make_unique<SimPazzik>(platform);
        unit->bench().setScenario(scenario);
        unitStarted = unit->start().errorCode == ERR_NONE;
    }
    ~PazzikBenchRig()
    {
        deleteCoreOnItsThread(core, 10000);
        unit.reset();
        PlatformFactory::set(nullptr);
    }
    PazzikBenchRig(const PazzikBenchRig&) = delete;
    PazzikBenchRig& operator=(const PazzikBenchRig&) = delete;

    bool start()
    {
        if (!seeded || !unitStarted)
            return false;
        PazzikCore::Parts parts;
        parts.mon = new UnitMonitor();
        parts.met = new MetrologyEngine(SimPazzik::converters(unit.get()));
        parts.wfg = new WfgEngine();
        SerialComm::Timings timings;
        timings.timeoutScale = kLoadedHostScale;
        parts.scm = new SerialComm(timings);
        PazzikCore::Options options;
        options.jsonPort = 0;
        options.quitWhenDestroyed = false;
        core = new PazzikCore(parts, options);
        QObject::connect(core, &PazzikCore::systemStatusChanged, &receiver,
                         [this](const PazzikStatus& s) {
                             last = s;
                             ++broadcasts;
                             if (s.userInputState == PazzikStatus::PZ_WAIT_ERROR_MSG
                                 && (errorPrompts.isEmpty() || errorPrompts.last() != s.userInputStateMsg))
                                 errorPrompts << s.userInputStateMsg;
                         });
        return core->startWorkerBlocking().errorCode == ERR_NONE;
    }

    ErrorCodeString ask(const std::function<void(PazzikCore*, const eLambda&)>& request)
    {
        const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(-2, QStringLiteral("no answer")));
        WorkerRequester window;
        window.connectTo(core);
        window.request([request, asked = core, callback = answer.callback()] { request(asked, callback); });
        answer.wait();
        return answer.value();
    }

    // The faults written into the bench's scenario file and read again, as
    // the running program follows its file.
    bool switchFaultsOn(const QJsonValue& faults)
    {
        const QString file = QStringLiteral("/scenario.json");
        root.writeFile(file, QJsonDocument(QJsonObject{{QStringLiteral("faults"), faults}}).toJson());
        bool changed = false;
        return unit->reloadScenario(root.path(file), &changed).errorCode == ERR_NONE && changed;
    }

    // Drive mode at the service's full load, as the window asks for it.
    ErrorCodeString driveFullLoad()
    {
        return ask([](PazzikCore* core, const eLambda& done) {
            core->gotoDriveMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
        });
    }

    static bool idleWithMeters(const PazzikStatus& s)
    {
        return s.operatingMode == PazzikStatus::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_INSERTED) == 3;
    }

    // Waits until a broadcast satisfies `done`; the last one either way.
    PazzikStatus waitFor(const std::function<bool(const PazzikStatus&)>& done, int timeoutMs)
    {
        if (!QTest::qWaitFor([&] { return broadcasts > 0 && done(last); }, timeoutMs))
            qWarning() << "not reached in" << timeoutMs << "ms";
        return last;
    }

    ScratchRoot root;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<SimPazzik> unit;
    PazzikCore* core = nullptr;
    QObject receiver;
    PazzikStatus last;
    int broadcasts = 0;
    // Every error prompt broadcast, in turn.
    QStringList errorPrompts;
    bool seeded = false;
    bool unitStarted = false;
};

