#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/I2C.h"
#include "Linux/drivers/linuxDrivers/LinuxPlatformFactory.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/PlatformSelector.h"

#include "helpers/SimRegisterChip.h"

#include <QTest>

class tst_PlatformSelector : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { PlatformFactory::set(nullptr); }
    void linuxUnlessSimulating();
    void simulatedPlatformReachesTheDrivers();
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
    sim->i2cBus(0)->addDevice(0x48, std::make_shared<SimRegisterChip>());
    quint8 rx[2] = {};
    QCOMPARE(I2C(0, 0x48).sendReceive(nullptr, 0, rx, 2), ErrorCodeString());
    ComplexSystemCommand::execute("reboot", {});
    QCOMPARE(sim->simRunner().calls().size(), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_PlatformSelector)
#include "tst_PlatformSelector.moc"
