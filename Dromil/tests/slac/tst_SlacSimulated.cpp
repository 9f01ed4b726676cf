#include "LockstepClock.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/deviceDrivers/PlcUtils.h"
#include "sim/SimDromilScenario.h"
#include "sim/SimPowerLine.h"

#include <QFile>
#include <QTest>

// The simulated tester's power line as the program finds it: the simulated
// platform installed, the modem tool and the configuration where the
// instrument has them under the path root, the charger at the scenario's
// attenuation; only the clocks are the test's.
class tst_SlacSimulated : public QObject
{
    Q_OBJECT

private slots:
    void startSlacOnTheSimulatedPlatform_data();
    void startSlacOnTheSimulatedPlatform();
};

void tst_SlacSimulated::startSlacOnTheSimulatedPlatform_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("error");
    QTest::newRow("scenario's default") << int(SimDromilScenario().plcAttenuationDb) << QString();
    QTest::newRow("above the shipped threshold") << 60 << QStringLiteral("SLAC Failed!");
}

void tst_SlacSimulated::startSlacOnTheSimulatedPlatform()
{
    QFETCH(int, level);
    QFETCH(QString, error);

    ScratchRoot root;
    QFile shipped(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/resources/plc/orvane_pev_config.ini");
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    root.writeFile("/tmp/plc/orvane_pev_config.ini", shipped.readAll());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimPowerLine powerLine(platform, quint8(level));
    LockstepClock clock([] { return !PlcUtils::isFinished(); });
    platform->rawEthernet("eth1")->setClock(clock.shared(LockstepClock::Worker));

    SlacStarter::Options options = SlacStarter::defaultOptions();
    options.clock = clock.shared(LockstepClock::Poller);
    options.run.clock = clock.shared(LockstepClock::Worker);
    EVCC evcc(options);
    clock.enter();
    const ErrorCodeString result = evcc.startSlac();
    clock.leave();
    QTRY_VERIFY(PlcUtils::isFinished());
    PlatformFactory::set(nullptr);

    QCOMPARE(result.errorString, error);
    QCOMPARE(platform->simRunner().calls().value(0).program, root.path("/tmp/plc/plctool"));
    // The shipped key went into the vehicle's modem first.
    QCOMPARE(powerLine.charger().keysSet().value(0), QByteArray::fromHex("A4F60C3E9B17D5820E4CB9F3176A5D0C"));
}

ORVANE_TEST_GUILESS_MAIN(tst_SlacSimulated)
#include "tst_SlacSimulated.moc"
