#include "workers/ChargingSessionBench.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/TestRegistry.h"
#include "sim/SimChargerModel.h"
#include "sim/SimTeslaCharger.h"

#include <QTest>

using CCS = ChargerControllerStatus;

// A Tesla AC session end to end: the controller and the serial worker wired
// as the core wires them, the GFCI board and the load box on the simulated
// line, the simulated Tesla charger's 5 % pilot and its CAN node on "can0".
class tst_TeslaAcSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chargesOverCanAndStopsToIdle();

private:
    std::shared_ptr<SimPlatformFactory> platform;
};

void tst_TeslaAcSession::init()
{
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
}

void tst_TeslaAcSession::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_TeslaAcSession::chargesOverCanAndStopsToIdle()
{
    SimDromilScenario scenario;
    scenario.canCharger = QStringLiteral("tesla");
    ChargingSessionBench rig{scenario};
    for (int pin : {40, 111, 118, 172, 176, 203})
        rig.root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "0");
    rig.bench.attachCanBus(platform->canBus(QStringLiteral("can0")));
    QVERIFY(rig.bench.teslaCharger());
    // The charger's node and the link's thread get a moment of real time each step.
    const auto stepped = [&](const std::function<bool()>& done) {
        return [&rig, done] {
            rig.bench.teslaCharger()->tick();
            QTest::qWait(2);
            return done();
        };
    };

    ChargeParameter param;
    param.portType = PortType::TESLA_AC;
    param.testName = QStringLiteral("SL");
    param.targetCurrent = 3.0;
    QVERIFY(rig.started && rig.boardsReady());
    QCOMPARE(rig.perifInit(param.portType).errorCode, 0);
    QCOMPARE(rig.startTest(param).errorCode, 0);
    QVERIFY(rig.stepUntil(stepped([&] { return rig.status().ccmState == CCS::TESLA_AC_EVSE_CHARGING; }), 600));
    QVERIFY(rig.errors().isEmpty());
    QList<quint32> passed;
    for (quint32 state : rig.statesPassed()) {
        if (state >= 52)
            passed << state;
    }
    QCOMPARE(passed, (QList<quint32>{52, 53, 54, 55, 56, 57, 58, 59, 60, 61}));
    const QJsonObject charging = rig.broadcasts().last();
    QCOMPARE(charging.value(QStringLiteral("protocolUsed")).toString(), QStringLiteral("TESLA CAN"));
    QCOMPARE(charging.value(QStringLiteral("maxCurrentLimit")).toDouble(), 32.0);
    QCOMPARE(charging.value(QStringLiteral("actualTestVoltage")).toDouble(), 240.0);
    QVERIFY(rig.bench.charger().contactorClosed());
    // The load box draws the session's current from the energised line.
    QVERIFY(rig.stepUntil(stepped([&] { return qAbs(rig.measured(SimDromilBench::IA) - 2.9) <= 0.02 * 2.9; }), 300));

    QCOMPARE(rig.stopTest().errorCode, 0);
    QVERIFY(rig.stepUntil(stepped([&] { return rig.status().ccmState == CCS::IDLE; }), 600));
    QVERIFY(rig.errors().isEmpty());
    QVERIFY(!rig.bench.charger().contactorClosed());
    QCOMPARE(rig.measured(SimDromilBench::VA), 0.0);
    QVERIFY(!platform->canBus(QStringLiteral("can0"))->isUp());
}

ORVANE_TEST_GUILESS_MAIN(tst_TeslaAcSession)
#include "tst_TeslaAcSession.moc"
