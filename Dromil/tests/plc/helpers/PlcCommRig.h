#pragma once

#include "workers/PlcComm.h"
#include "helpers/WorkerRequester.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "plc/helpers/RecordingClock.h"
#include "plc/helpers/VectorSecc.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

// The power-line worker on its own thread, over the simulated platform whose
// "eth1" reaches a VectorSecc in process, or over the real one (a veth pair
// the test has made); pauses run on a recording virtual clock. Requests go
// through queued signals as the charger controller's do.
class PlcCommRig
{
public:
    static constexpr int answerWaitMs = 30000;

    enum Platform { Simulated, Real };

    explicit PlcCommRig(Platform platformKind = Simulated)
    {
        if (platformKind == Simulated)
            useSimulatedPlatform();
        plc = new PlcComm(nullptr, clock);
        requester.connectTo(plc);
        started = plc->startWorker(true).errorCode == 0;
    }

    void useSimulatedPlatform()
    {
        I_PlatformFactory::InterfaceAddressing eth1;
        eth1.index = 3;
        eth1.hardwareAddress = QStringLiteral("0A:1B:2C:3D:4E:5F");
        QHostAddress linkLocal(QStringLiteral("fe80::81b:2cff:fe3d:4e5f"));
        linkLocal.setScopeId(QStringLiteral("eth1"));
        eth1.addresses = {linkLocal};
        platform->setInterfaceAddressing(QStringLiteral("eth1"), eth1);
        platform->setSeccEndpoint(secc);
        PlatformFactory::set(platform);
        missing = secc->load();
    }

    ~PlcCommRig()
    {
        ThreadedWorker::destroyAndWait(plc);
        PlatformFactory::set(nullptr);
    }

    PlcCommRig(const PlcCommRig&) = delete;
    PlcCommRig& operator=(const PlcCommRig&) = delete;

    // Asks one slot that answers with an eLambda and waits for the answer.
    template<class Call>
    ErrorCodeString ask(Call call)
    {
        ErrorCodeString answer(-1, QStringLiteral("no answer in time"));
        QEventLoop loop;
        eLambda callback = [&](ErrorCodeString result) {
            answer = result;
            loop.quit();
        };
        requester.request([this, call, callback] { call(*plc, callback); });
        waitIn(loop);
        return answer;
    }

    // The same for a slot that answers with an sLambda.
    template<class Call>
    ErrorCodeString askStatus(Call call, ChargerStatus& status)
    {
        ErrorCodeString answer(-1, QStringLiteral("no answer in time"));
        QEventLoop loop;
        sLambda callback = [&](ErrorCodeString result, ChargerStatus given) {
            answer = result;
            status = given;
            loop.quit();
        };
        requester.request([this, call, callback] { call(*plc, callback); });
        waitIn(loop);
        return answer;
    }

    // Runs on the worker's thread and waits for it.
    void onWorker(const std::function<void()>& job) { QMetaObject::invokeMethod(plc, job, Qt::BlockingQueuedConnection); }

    // Until the loop quits (the answer came) or the time is up.
    static void waitIn(QEventLoop& loop)
    {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(answerWaitMs);
        loop.exec();
    }

    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<VectorSecc> secc = std::make_shared<VectorSecc>();
    std::shared_ptr<RecordingClock> clock = std::make_shared<RecordingClock>();
    PlcComm* plc = nullptr;
    WorkerRequester requester;
    QString missing;
    bool started = false;
};
