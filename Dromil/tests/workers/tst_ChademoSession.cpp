#include "workers/ChargingSessionBench.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/TestRegistry.h"
#include "sim/SimChademoCharger.h"
#include "sim/SimChargerModel.h"

#include <QTest>

using CCS = ChargerControllerStatus;

// A CHAdeMO session end to end: the controller and the serial worker wired as
// the core wires them, the GFCI board's CHAdeMO lines and the load box on the
// simulated line, the simulated CHAdeMO charger's node on "can0".
class tst_ChademoSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rampsOverCanAndStopsToIdle();

private:
    std::shared_ptr<SimPlatformFactory> platform;
};

void tst_ChademoSession::init()
{
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
}

void tst_ChademoSession::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_ChademoSession::rampsOverCanAndStopsToIdle()
{
    SimDromilScenario scenario;
    scenario.canCharger = QStringLiteral("chademo");
    scenario.chademoPlugged = true;
    scenario.chademoStarted = true;
    ChargingSessionBench rig{scenario};
    for (int pin : {40, 111, 118, 172, 176, 203})
        rig.root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "0");
    rig.bench.attachCanBus(platform->canBus(QStringLiteral("can0")));
    QVERIFY(rig.bench.chademoCharger());
    const auto stepped = [&](const std::function<bool()>& done) {
        return [&rig, done] {
            rig.bench.chademoCharger()->tick();
            QTest::qWait(2);
            return done();
        };
    };

    ChargeParameter param;
    param.portType = PortType::CHADEMO;
    param.testName = QStringLiteral("FL");
    param.targetCurrent = 40;
    param.withRamping = true;
    param.chargerVoltage = 400;
    param.evMaxVoltage = 500;
    param.loadBoxVoltage = 400;
    QVERIFY(rig.started && rig.boardsReady());
    // The connector is judged once, at the start: the board's reading of it first.
    QVERIFY(rig.stepUntil([&] { return rig.gfciRecord().gfciStatus.chademoConnProx; }, 20));
    rig.step();
    QCOMPARE(rig.perifInit(param.portType), ErrorCodeString());
    QCOMPARE(rig.startTest(param), ErrorCodeString());
    QVERIFY(rig.stepUntil(stepped([&] {
        const CCS::CCM_STATE state = rig.status().ccmState;
        return state == CCS::CHADEMO_DC_EVSE_CHARGING || state == CCS::TESTING_ERROR;
    }), 600));
    QCOMPARE(rig.status().lastKnownError.toString(), ErrorCodeString().toString());
    QList<quint32> passed;
    for (quint32 state : rig.statesPassed()) {
        if (state >= 70)
            passed << state;
    }
    QCOMPARE(passed.first(), 70u);
    QCOMPARE(passed.last(), 81u);
    QVERIFY(std::is_sorted(passed.begin(), passed.end()));
    QCOMPARE(rig.status().protocolUsed, QStringLiteral("CHAdeMO"));
    // The ramp's first 5 A is what the charger delivers into the load box,
    // at the voltage the vehicle asks for, and it goes on delivering.
    QVERIFY(rig.stepUntil(stepped([&] { return qAbs(rig.measured(SimDromilBench::ID) - 5.0) <= 0.1; }), 300));
    QVERIFY(rig.stepUntil(stepped([&] { return rig.measured(SimDromilBench::VD) == 400.0; }), 100));
    QVERIFY(!rig.stepUntil(stepped([&] { return rig.status().ccmState != CCS::CHADEMO_DC_EVSE_CHARGING; }), 100));
    QCOMPARE(rig.status().lastKnownError.toString(), ErrorCodeString().toString());

    QCOMPARE(rig.stopTest().errorCode, 0);
    QVERIFY(rig.stepUntil(stepped([&] { return rig.status().ccmState == CCS::IDLE; }), 600));
    QVERIFY(rig.errors().isEmpty());
    QVERIFY(!rig.bench.chademoCharger()->delivering());
    QCOMPARE(rig.measured(SimDromilBench::ID), 0.0);
    QVERIFY(!platform->canBus(QStringLiteral("can0"))->isUp());
}

ORVANE_TEST_GUILESS_MAIN(tst_ChademoSession)
#include "tst_ChademoSession.moc"
