#include "Linux/drivers/deviceDrivers/MCP9600_ThermoToTempConv.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimMcp9600.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/SimRegisterChip.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

namespace {
constexpr quint8 kConverterBus = 3;
constexpr quint8 kConverterAddr = 0x60;
}

class tst_MCP9600_ThermoToTempConv : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decodesHotJunction_data();
    void decodesHotJunction();
    void missingConverter();
    void readsTheModel_data();
    void readsTheModel();

private:
    std::shared_ptr<SimPlatformFactory> sim;
};

void tst_MCP9600_ThermoToTempConv::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(sim);
}

void tst_MCP9600_ThermoToTempConv::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_MCP9600_ThermoToTempConv::decodesHotJunction_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("degC");
    QTest::newRow("01 90") << QByteArray("\x01\x90", 2) << 25.0;
    QTest::newRow("FF F0") << QByteArray("\xFF\xF0", 2) << -1.0;
    QTest::newRow("sixteenths") << QByteArray("\x00\x01", 2) << 0.0625;
    QTest::newRow("most negative") << QByteArray("\x80\x00", 2) << -2048.0;
    QTest::newRow("highest") << QByteArray("\x7F\xFF", 2) << 2047.9375;
}

// The pointer byte 0 is written and two bytes read in one exchange.
void tst_MCP9600_ThermoToTempConv::decodesHotJunction()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, degC);
    auto chip = std::make_shared<SimRegisterChip>();
    chip->registers.replace(0, 2, bytes);
    chip->registers.replace(2, 2, QByteArray("\x55\x55", 2));
    chip->pointer = 2;
    sim->i2cBus(kConverterBus)->addDevice(kConverterAddr, chip);
    MCP9600_ThermoToTempConv converter(kConverterBus, kConverterAddr);
    double out = 999;
    QCOMPARE(converter.getTemperatureDegC(out), ErrorCodeString());
    QCOMPARE(out, degC);
    const auto log = sim->i2cBus(kConverterBus)->log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].messages.size(), 2);
    QCOMPARE(log[0].messages[0].data, QByteArray(1, '\0'));
    QVERIFY(log[0].messages[1].read);
    QCOMPARE(log[0].messages[1].data.size(), 2);
}

void tst_MCP9600_ThermoToTempConv::missingConverter()
{
    sim->i2cBus(kConverterBus);
    MCP9600_ThermoToTempConv converter(kConverterBus, kConverterAddr);
    double out = 20;
    QVERIFY(converter.getTemperatureDegC(out).errorCode != ERR_NONE);
    QCOMPARE(out, -273.15);
}

void tst_MCP9600_ThermoToTempConv::readsTheModel_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("read");
    QTest::newRow("room") << 25.0 << 25.0;
    QTest::newRow("rounded to a sixteenth") << 30.03 << 30.0;
    QTest::newRow("below zero") << -12.5 << -12.5;
    QTest::newRow("clamped") << 5000.0 << 2047.9375;
}

void tst_MCP9600_ThermoToTempConv::readsTheModel()
{
    QFETCH(double, set);
    QFETCH(double, read);
    auto model = std::make_shared<SimMcp9600>();
    model->setHotJunction(set);
    model->setColdJunction(20.0);
    sim->i2cBus(kConverterBus)->addDevice(kConverterAddr, model);
    MCP9600_ThermoToTempConv converter(kConverterBus, kConverterAddr);
    double out = 0;
    QCOMPARE(converter.getTemperatureDegC(out), ErrorCodeString());
    QCOMPARE(out, read);
}

ORVANE_TEST_GUILESS_MAIN(tst_MCP9600_ThermoToTempConv)
#include "tst_MCP9600_ThermoToTempConv.moc"
