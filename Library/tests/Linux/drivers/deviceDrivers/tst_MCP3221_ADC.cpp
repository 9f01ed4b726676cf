#include "Linux/drivers/deviceDrivers/MCP3221_ADC.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimMcp3221.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

namespace {
constexpr quint8 kMcp3221Bus = 1;
constexpr quint8 kMcp3221Addr = 77;
}

class tst_MCP3221_ADC : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsTheConversion_data();
    void readsTheConversion();
    void failureGivesZero_data();
    void failureGivesZero();

private:
    std::shared_ptr<SimPlatformFactory> sim;
    std::shared_ptr<SimMcp3221> model;
};

void tst_MCP3221_ADC::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    model = std::make_shared<SimMcp3221>();
    sim->i2cBus(kMcp3221Bus)->addDevice(kMcp3221Addr, model);
    PlatformFactory::set(sim);
}

void tst_MCP3221_ADC::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_MCP3221_ADC::readsTheConversion_data()
{
    QTest::addColumn<quint8>("high");
    QTest::addColumn<quint8>("low");
    QTest::addColumn<int>("raw");
    QTest::newRow("full scale") << quint8(0x0F) << quint8(0xFF) << 4095;
    QTest::newRow("half scale") << quint8(0x08) << quint8(0x00) << 2048;
    QTest::newRow("upper bits kept") << quint8(0xF0) << quint8(0x01) << 0xF001;
}

void tst_MCP3221_ADC::readsTheConversion()
{
    QFETCH(quint8, high);
    QFETCH(quint8, low);
    QFETCH(int, raw);
    model->setBytes(high, low);
    MCP3221_ADC converter(kMcp3221Bus, kMcp3221Addr);
    quint16 value = 1;
    QCOMPARE(converter.getAdcData(value), ErrorCodeString());
    QCOMPARE(int(value), raw);
    // One read of two bytes, nothing written first.
    const auto log = sim->i2cBus(kMcp3221Bus)->log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].messages.size(), 1);
    QVERIFY(log[0].messages[0].read);
    QCOMPARE(log[0].messages[0].data.size(), 2);
}

void tst_MCP3221_ADC::failureGivesZero_data()
{
    QTest::addColumn<quint8>("bus");
    QTest::addColumn<quint8>("address");
    QTest::addColumn<int>("code");
    QTest::newRow("converter does not answer") << kMcp3221Bus << quint8(78) << 603;
    QTest::newRow("no such bus") << quint8(9) << kMcp3221Addr << 600;
}

void tst_MCP3221_ADC::failureGivesZero()
{
    QFETCH(quint8, bus);
    QFETCH(quint8, address);
    QFETCH(int, code);
    model->setRaw(3911);
    MCP3221_ADC converter(bus, address);
    quint16 value = 3911;
    QCOMPARE(converter.getAdcData(value).errorCode, code);
    QCOMPARE(int(value), 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_MCP3221_ADC)
#include "tst_MCP3221_ADC.moc"
