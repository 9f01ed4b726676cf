#include "Linux/drivers/deviceDrivers/PCT2075_TempSensor.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPct2075.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/SimRegisterChip.h"

#include <QTest>

#include <memory>

namespace {
constexpr quint8 kSensorBus = 2;
constexpr quint8 kSensorAddr = 0x48;
}

class tst_PCT2075_TempSensor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decodesSensorBytes_data();
    void decodesSensorBytes();
    void i2cFailure_data();
    void i2cFailure();
    void readsTheSensorModel_data();
    void readsTheSensorModel();

private:
    std::shared_ptr<SimPlatformFactory> sim;
};

void tst_PCT2075_TempSensor::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(sim);
}

void tst_PCT2075_TempSensor::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_PCT2075_TempSensor::decodesSensorBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("degC");

    QTest::newRow("19 20") << QByteArray("\x19\x20", 2) << 25.125;
    QTest::newRow("E7 00") << QByteArray("\xE7\x00", 2) << -25.0;
    QTest::newRow("zero") << QByteArray("\x00\x00", 2) << 0.0;
    QTest::newRow("one step below zero") << QByteArray("\xFF\xE0", 2) << -0.125;
    QTest::newRow("unused low bits ignored") << QByteArray("\x7F\xFF", 2) << 127.875;
    QTest::newRow("most negative") << QByteArray("\x80\x00", 2) << -128.0;
}

void tst_PCT2075_TempSensor::decodesSensorBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, degC);
    auto chip = std::make_shared<SimRegisterChip>();
    chip->registers.replace(0, 2, bytes);
    sim->i2cBus(kSensorBus)->addDevice(kSensorAddr, chip);
    PCT2075_TempSensor sensor(kSensorBus, kSensorAddr);
    double out = 999;
    QCOMPARE(sensor.getTemperatureDegC(out), ErrorCodeString());
    QCOMPARE(out, degC);
    // No pointer write: the pointer rests on the temperature register.
    const auto log = sim->i2cBus(kSensorBus)->log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].messages.size(), 1);
    QVERIFY(log[0].messages[0].read);
    QCOMPARE(log[0].messages[0].data.size(), 2);
}

void tst_PCT2075_TempSensor::i2cFailure_data()
{
    QTest::addColumn<quint8>("bus");
    QTest::addColumn<int>("code");

    QTest::newRow("sensor does not answer") << kSensorBus << 603;
    QTest::newRow("no such bus") << quint8(9) << 600;
}

void tst_PCT2075_TempSensor::i2cFailure()
{
    QFETCH(quint8, bus);
    QFETCH(int, code);
    sim->i2cBus(kSensorBus);
    PCT2075_TempSensor sensor(bus, kSensorAddr);
    double out = 20;
    QCOMPARE(sensor.getTemperatureDegC(out).errorCode, code);
    QCOMPARE(out, -273.15);
}

void tst_PCT2075_TempSensor::readsTheSensorModel_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<bool>("frozen");
    QTest::addColumn<double>("read");

    QTest::newRow("warm") << 41.3 << false << 41.25;
    QTest::newRow("below range") << -80.0 << false << -55.0;
    QTest::newRow("frozen converter") << 60.0 << true << 21.5;
}

void tst_PCT2075_TempSensor::readsTheSensorModel()
{
    QFETCH(double, set);
    QFETCH(bool, frozen);
    QFETCH(double, read);
    auto model = std::make_shared<SimPct2075>();
    model->setTemperature(21.5);
    if (frozen)
        model->setFault(SimPct2075Fault::Frozen);
    model->setTemperature(set);
    sim->i2cBus(kSensorBus)->addDevice(kSensorAddr, model);
    PCT2075_TempSensor sensor(kSensorBus, kSensorAddr);
    double out = 0;
    QCOMPARE(sensor.getTemperatureDegC(out), ErrorCodeString());
    QCOMPARE(out, read);
}

ORVANE_TEST_GUILESS_MAIN(tst_PCT2075_TempSensor)
#include "tst_PCT2075_TempSensor.moc"
