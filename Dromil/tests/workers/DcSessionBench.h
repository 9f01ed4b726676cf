#pragma once

#include "workers/ChargingSessionBench.h"
#include "workers/KindVectorSecc.h"
#include "workers/PlcComm.h"
#include "workers/SeccWireWatch.h"

#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimDcOutput.h"
#include "sim/SimPowerLine.h"
#include "sim/SimSecc.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <utility>

using CCS = ChargerControllerStatus;

// A CCS1 DC session end to end: the controller, the serial worker and the
// real power-line worker wired as the core wires them, the GFCI board and
// the load box on the simulated line. The charger at the other end is one
// of three: a stand-in answering with the reference vectors in process
// (SLAC answered at once); the bench's own SECC behind the simulated power
// line, reached after a real SLAC match, its output driven by the charger's
// physics; or secc_double.py over a veth pair (SLAC answered at once),
// whose reports of what it answered drive the bench's DC output (a
// scenario with dcCharger puts that output on VD and ID).
class DcSessionBench
{
public:
    enum Charger { VectorsInProcess, OurSecc, OverTheNetwork };

    explicit DcSessionBench(const SimDromilScenario& scenario, bool iso = false, Charger kind = VectorsInProcess)
        : session(scenario), secc(std::make_shared<KindVectorSecc>(iso)), charger(kind)
    {
        SlacStarter::Options slac;
        std::shared_ptr<I_Clock> plcTime = plcClock;
        if (kind == VectorsInProcess) {
            useVectorSecc();
        } else if (kind == OurSecc) {
            slac = useOurSecc();
            // Our SECC's physics and busy answers run on the session's
            // clock: the worker's pauses between attempts move it, as real
            // time would.
            plcTime = session.clock;
        }
        plc = new PlcComm(slac, nullptr, plcTime);
        connectWorkers();
        started = session.started && plc->startWorker(true).errorCode == 0 && missing.isEmpty();
    }
    ~DcSessionBench()
    {
        ThreadedWorker::destroyAndWait(plc);
        PlatformFactory::set(nullptr);
    }
    DcSessionBench(const DcSessionBench&) = delete;
    DcSessionBench& operator=(const DcSessionBench&) = delete;

    // A step, then the power-line worker's answers (it works in real time),
    // then the output as the double's answers left it.
    void step()
    {
        session.step();
        QMetaObject::invokeMethod(plc, [] {}, Qt::BlockingQueuedConnection);
        session.onCcm([] {});
        if (doubleEvents) {
            for (const QJsonObject& event : doubleEvents())
                follow(event);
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
    bool stepUntilState(CCS::CCM_STATE state, int maxSteps)
    {
        return stepUntil([this, state] { return session.status().ccmState == state; }, maxSteps);
    }

    // A DC charger's pilot: 5 % for as long as it is plugged.
    static SimDromilScenario dcPilotCharger()
    {
        SimDromilScenario scenario;
        scenario.pilotDuty = 5;
        scenario.pilotDutyMs = 0;
        return scenario;
    }

    // A load test of 50 A at 400 V, one protocol offered.
    static ChargeParameter dcParam(bool iso = false)
    {
        ChargeParameter param;
        param.portType = PortType::CCS1_DC;
        param.testName = QStringLiteral("LL");
        param.targetCurrent = 50;
        param.preChargeVoltage = 400;
        param.chargerVoltage = 400;
        param.loadBoxVoltage = 400;
        param.withDin70121 = !iso;
        param.withIso15118_2 = iso;
        param.evMaxVoltage = 500;
        param.evMaxCurrent = 200;
        param.evMaxPower = 100000;
        return param;
    }

    // The boards up, the load box prepared and the session started, as the core does it.
    bool start(const ChargeParameter& param)
    {
        return started && session.boardsReady() && session.perifInit(param.portType).errorCode == 0
               && session.startTest(param).errorCode == 0;
    }

    // Where the double's events come from (SeccDoubleRig::newEvents): each
    // step the bench's output follows the answers it reports.
    void followTheDouble(std::function<QList<QJsonObject>()> events) { doubleEvents = std::move(events); }

    // The last current demand on the wire to our SECC and its answer.
    SeccWireWatch::Demand lastDemand() const { return wire ? wire->lastDemand() : SeccWireWatch::Demand(); }
    // When each pre-charge was asked again, on the session's clock.
    QList<qint64> preChargeRepeats() const
    {
        QMutexLocker locker(&mutex);
        return repeats;
    }

    ChargingSessionBench session;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<KindVectorSecc> secc;
    std::shared_ptr<SeccWireWatch> wire;
    std::shared_ptr<SimClock> plcClock = std::make_shared<SimClock>();
    std::shared_ptr<SimClock> slacClock = std::make_shared<SimClock>();
    PlcComm* plc = nullptr;
    QString missing;
    bool started = false;
    int slacRuns = 0;

private:
    void useVectorSecc()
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

    // The modem tool and configuration where the instrument has them; the
    // SLAC run on a virtual clock of its own (the peer answers as it is
    // sent to), polled on the real one.
    SlacStarter::Options useOurSecc()
    {
        QFile shipped(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/resources/plc/orvane_pev_config.ini");
        if (!shipped.open(QIODevice::ReadOnly))
            missing = QStringLiteral("no shipped power-line configuration");
        session.root.writeFile("/tmp/plc/orvane_pev_config.ini", shipped.readAll());
        PlatformFactory::set(platform);
        wire = std::make_shared<SeccWireWatch>(session.bench.attachPowerLine(platform));
        platform->setSeccEndpoint(wire);
        platform->rawEthernet(QStringLiteral("eth1"))->setClock(slacClock);
        SlacStarter::Options options = SlacStarter::defaultOptions();
        options.clock = SteadyClock::shared();
        options.run.clock = slacClock;
        return options;
    }

    void connectWorkers()
    {
        ChargerController* ccm = session.ccm;
        QObject::connect(ccm, &ChargerController::plcInitReq, plc, &PlcComm::plcInit);
        if (charger == OurSecc) {
            QObject::connect(ccm, &ChargerController::plcStartSlacReq, plc, &PlcComm::plcStartSlac);
            QObject::connect(ccm, &ChargerController::plcStartSlacReq, ccm, [this] { ++slacRuns; }, Qt::DirectConnection);
        } else {
            QObject::connect(ccm, &ChargerController::plcStartSlacReq, ccm, [this](const eLambda& cb) {
                ++slacRuns;
                QMetaObject::invokeMethod(session.ccm, [cb] { cb(ErrorCodeString()); }, Qt::QueuedConnection);
            }, Qt::DirectConnection);
        }
        QObject::connect(ccm, &ChargerController::plcSeccDiscoveryReq, plc, &PlcComm::plcSeccDiscovery);
        QObject::connect(ccm, &ChargerController::plcProcessSupportedAppProtocolReq, plc,
                         &PlcComm::plcProcessSupportedAppProtocol);
        QObject::connect(ccm, &ChargerController::plcProcessSessionSetupReq, plc, &PlcComm::plcProcessSessionSetup);
        QObject::connect(ccm, &ChargerController::plcProcessServiceDiscoveryReq, plc,
                         &PlcComm::plcProcessServiceDiscovery);
        QObject::connect(ccm, &ChargerController::plcProcessServicePaymentSelectionReq, plc,
                         &PlcComm::plcProcessServicePaymentSelection);
        QObject::connect(ccm, &ChargerController::plcProcessContractAuthenticationReq, plc,
                         &PlcComm::plcProcessContractAuthentication);
        QObject::connect(ccm, &ChargerController::plcProcessChargeParameterDiscoveryReq, plc,
                         &PlcComm::plcProcessChargeParameterDiscovery);
        QObject::connect(ccm, &ChargerController::plcCableCheckReq, plc, &PlcComm::plcCableCheck);
        QObject::connect(ccm, &ChargerController::plcPreChargeReq, plc, &PlcComm::plcPreCharge);
        QObject::connect(ccm, &ChargerController::plcMaintainPreChargeReq, plc, &PlcComm::plcMaintainPreCharge);
        QObject::connect(ccm, &ChargerController::plcMaintainPreChargeReq, ccm, [this] {
            QMutexLocker locker(&mutex);
            repeats << session.clock->nowMs();
        }, Qt::DirectConnection);
        QObject::connect(ccm, &ChargerController::plcStartChargeReq, plc, &PlcComm::plcStartCharge);
        QObject::connect(ccm, &ChargerController::plcMaintainChargeReq, plc, &PlcComm::plcMaintainCharge);
        QObject::connect(ccm, &ChargerController::plcStopChargeReq, plc, &PlcComm::plcStopCharge);
        QObject::connect(ccm, &ChargerController::plcWeldingDetectionReq, plc, &PlcComm::plcWeldingDetection);
        QObject::connect(ccm, &ChargerController::plcStopSessionReq, plc, &PlcComm::plcStopSession);
        QObject::connect(ccm, &ChargerController::plcCloseSocketsReq, plc, &PlcComm::plcCloseSockets);
        QObject::connect(ccm, &ChargerController::plcForceStopReq, plc, &PlcComm::plcForceStop, Qt::DirectConnection);
    }

    // The output does what the double's answer says it does: at the present
    // voltage of a pre-charge or current demand answer (at the scenario's
    // slew), holding a current demand's present current, delivering once a
    // power delivery answers ready, off when it does not, at welding
    // detection, at the session's stop and with the connection gone.
    void follow(const QJsonObject& event)
    {
        SimDcOutput& output = session.bench.dcOutput();
        const QString name = event.value("event").toString();
        if (name == QLatin1String("closed")) {
            output.switchOff();
            return;
        }
        if (name != QLatin1String("request"))
            return;
        const QJsonObject answered = event.value("answered").toObject();
        const QString message = answered.value("message").toString();
        if (answered.value("responseCode").toString().startsWith(QLatin1String("FAILED")))
            return;
        if (message == QLatin1String("PreChargeRes")) {
            output.regulate(answered.value("presentVoltage").toDouble());
        } else if (message == QLatin1String("CurrentDemandRes")) {
            output.regulate(answered.value("presentVoltage").toDouble());
            output.holdCurrent(answered.value("presentCurrent").toDouble());
            output.setDelivering(true);
        } else if (message == QLatin1String("PowerDeliveryRes")) {
            if (answered.value("statusCode").toString() == QLatin1String("EVSE_Ready"))
                output.setDelivering(true);
            else
                output.switchOff();
        } else if (message == QLatin1String("WeldingDetectionRes") || message == QLatin1String("SessionStopRes")) {
            output.switchOff();
        }
    }

    Charger charger;
    std::function<QList<QJsonObject>()> doubleEvents;
    mutable QMutex mutex;
    QList<qint64> repeats;
};
