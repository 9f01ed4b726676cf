/*
 * Switches the platform factory between Linux and the simulation through PlatformSelector::select
 * and checks what drivers, deadlines and the stall meter then see. The choice is shared by the
 * whole process, so the tests have to put it back after use.
 */
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/I2C.h"
#include "Linux/drivers/linuxDrivers/LinuxPlatformFactory.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/PlatformSelector.h"
#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/HostStallMeter.h"
#include "Common/drivers/WatchdogGrace.h"

#include "helpers/SimRegisterChip.h"

#include <QTest>

class tst_PlatformSelector : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row, also after a failed one, so a
    // simulated platform does not reach the next test.
    void cleanup() { PlatformFactory::set(nullptr); }
    void linuxUnlessSimulating();
    void simulatedPlatformReachesTheDrivers();
    void graceOnlyOnTheSimulatedPlatform_data();
    void graceOnlyOnTheSimulatedPlatform();
};

void tst_PlatformSelector::linuxUnlessSimulating()
{
    QVERIFY(dynamic_cast<LinuxPlatformFactory*>(PlatformFactory::get().get()));
    QVERIFY(PlatformSelector::select(true));
    QVERIFY(!dynamic_cast<LinuxPlatformFactory*>(PlatformFactory::get().get()));
    QVERIFY(!PlatformSelector::select(false));
    QVERIFY(dynamic_cast<LinuxPlatformFactory*>(PlatformFactory::get().get()));
}

void tst_PlatformSelector::simulatedPlatformReachesTheDrivers()
{
    const auto sim = PlatformSelector::select(true);
    QCOMPARE(PlatformFactory::get().get(), static_cast<I_PlatformFactory*>(sim.get()));
    // The driver below is given only a bus number and an address, so it finds this chip only by
    // way of the selected platform.
    sim->i2cBus(0)->addDevice(0x48, std::make_shared<SimRegisterChip>());
    quint8 rx[2] = {};
    QCOMPARE(I2C(0, 0x48).sendReceive(nullptr, 0, rx, 2), ErrorCodeString());
    ComplexSystemCommand::execute("reboot", {});
    QCOMPARE(sim->simRunner().calls().size(), 1);
}

// Every device deadline keeps its defined time on the instrument; the
// simulated platform allows a busy host its stated grace.
void tst_PlatformSelector::graceOnlyOnTheSimulatedPlatform_data()
{
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<qint64>("graceMs");
    QTest::newRow("instrument") << false << qint64(0);
    QTest::newRow("simulated") << true << WatchdogGrace::simulatedDeviceMs;
}

void tst_PlatformSelector::graceOnlyOnTheSimulatedPlatform()
{
    QFETCH(bool, simulate);
    QFETCH(qint64, graceMs);
    // Selecting the opposite first makes the next call a real change in both rows: for the
    // instrument row it has to take back a grace and stop a meter that were on.
    PlatformSelector::select(!simulate);
    PlatformSelector::select(simulate);
    QCOMPARE(WatchdogGrace::graceMs(), graceMs);
    QCOMPARE(DeviceDeadline(100).graceMs(), graceMs);
    QCOMPARE(HostStallMeter::shared().isRunning(), simulate);
    // The compares above use the same constant on both sides for the simulated row; this bound
    // also catches a constant set below two seconds.
    QVERIFY(graceMs == 0 || graceMs >= 2000);
    // cleanup resets only the factory. This call also takes back the grace and stops the shared
    // meter, as the instrument row shows.
    PlatformSelector::select(false);
}

ORVANE_TEST_GUILESS_MAIN(tst_PlatformSelector)
#include "tst_PlatformSelector.moc"
