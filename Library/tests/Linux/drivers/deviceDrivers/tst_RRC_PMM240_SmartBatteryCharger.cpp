/*
 * Checks the charger driver's checksum, the exact bytes of its limit packets, its refusal of
 * currents that do not fit and its behaviour on a busy bus. As in the battery test, init()
 * installs a simulated platform before a driver is built. A limit is checked from both ends: in
 * the bus log as bytes and in the simulated charger as the milliamps it accepted.
 */
#include "Linux/drivers/deviceDrivers/RRC_PMM240_SmartBatteryCharger.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimSmartBatteryCharger.h"

#include <QTest>

#include <memory>

namespace {
constexpr quint8 kBus = 0;
constexpr quint8 kAddr = SimSmartBatteryCharger::kDefaultAddress;
using Charger = RRC_PMM240_SmartBatteryCharger;
}

class tst_RRC_PMM240_SmartBatteryCharger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void crc8_data();
    void crc8();
    void limits_data();
    void limits();
    void limitOutOfRange_data();
    void limitOutOfRange();
    void retriesWhileBusy();

private:
    std::shared_ptr<SimPlatformFactory> sim;
    std::shared_ptr<SimSmartBatteryCharger> charger;
};

void tst_RRC_PMM240_SmartBatteryCharger::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    charger = std::make_shared<SimSmartBatteryCharger>();
    sim->i2cBus(kBus)->addDevice(kAddr, charger);
    PlatformFactory::set(sim);
}

void tst_RRC_PMM240_SmartBatteryCharger::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_RRC_PMM240_SmartBatteryCharger::crc8_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint8>("crc");

    // The usual check value of CRC-8 with polynomial 0x07 and a start value of zero; the zero
    // start is also why no data gives 0x00.
    QTest::newRow("check string") << QByteArray("123456789") << quint8(0xF4);
    QTest::newRow("nothing") << QByteArray() << quint8(0x00);
    // A lone 1 bit is shifted out at the last of eight steps and leaves the polynomial itself,
    // 0x07.
    QTest::newRow("one byte") << QByteArray("\x01", 1) << quint8(0x07);
    // The address byte is part of the checksum but not of the packet: the first row of
    // limits_data() sends the other five bytes and then this same 0xE7.
    QTest::newRow("charge limit packet after address 0x20")
        << QByteArray("\x20\x14\x03\x00\x05\xDC", 6) << quint8(0xE7);
}

void tst_RRC_PMM240_SmartBatteryCharger::crc8()
{
    QFETCH(QByteArray, data);
    QFETCH(quint8, crc);
    QCOMPARE(Charger::CRC8(reinterpret_cast<const quint8*>(data.constData()), static_cast<quint32>(data.size())), crc);
}

void tst_RRC_PMM240_SmartBatteryCharger::limits_data()
{
    QTest::addColumn<quint8>("command");
    QTest::addColumn<bool>("toEEPROM");
    QTest::addColumn<double>("amps");
    QTest::addColumn<QByteArray>("packet");

    // 1.5 A is 1500 mA, 0x05DC, sent high byte first. The byte before it is 0 here and 1 when the
    // limit goes to EEPROM.
    QTest::newRow("1.5 A charge limit") << quint8(Charger::CMD_CHARGE_CURRENT_LIMIT) << false << 1.5
                                        << QByteArray("\x14\x03\x00\x05\xDC\xE7", 6);
    QTest::newRow("input limit kept in EEPROM") << quint8(Charger::CMD_INPUT_CURRENT_LIMIT) << true << 2.0
                                                << QByteArray("\x3F\x03\x01\x07\xD0", 5);
    // 0.4 mA becomes 0, and the packet is still sent.
    QTest::newRow("milliamps are rounded") << quint8(Charger::CMD_CHARGE_CURRENT_LIMIT) << false << 0.0004
                                           << QByteArray("\x14\x03\x00\x00\x00", 5);
}

void tst_RRC_PMM240_SmartBatteryCharger::limits()
{
    QFETCH(quint8, command);
    QFETCH(bool, toEEPROM);
    QFETCH(double, amps);
    QFETCH(QByteArray, packet);
    Charger driver(kBus, kAddr);
    QCOMPARE(driver.writeToCharger(command, toEEPROM, amps, 3), ErrorCodeString());

    const auto log = sim->i2cBus(kBus)->log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].messages.size(), 1);
    // Only as many bytes are compared as the row gives, so a row may leave out the checksum.
    QCOMPARE(log[0].messages[0].data.left(packet.size()), packet);
    // The model took the packet, so its error check over the address byte held.
    const int milliamps = qRound(amps * 1000);
    QCOMPARE(charger->limit(command), milliamps);
    // The simulated charger answers -1 for a limit it was never given.
    QCOMPARE(charger->storedLimit(command), toEEPROM ? milliamps : -1);
}

void tst_RRC_PMM240_SmartBatteryCharger::limitOutOfRange_data()
{
    QTest::addColumn<double>("amps");

    QTest::newRow("negative") << -0.5;
    // One milliamp past the 65535 that two bytes can hold.
    QTest::newRow("beyond 16 bits of mA") << 65.536;
    // Comparisons with NaN are false, so a check for "too low or too high" alone would let it
    // through.
    QTest::newRow("not a number") << qQNaN();
}

void tst_RRC_PMM240_SmartBatteryCharger::limitOutOfRange()
{
    QFETCH(double, amps);
    Charger driver(kBus, kAddr);
    QCOMPARE(driver.setChargeCurrentLimit(amps).errorCode, 4);
    // The refusal has to come before any bus traffic.
    QVERIFY(sim->i2cBus(kBus)->log().isEmpty());
    // The highest current that still fits, sent by the same driver after its refusal.
    QCOMPARE(driver.setChargeCurrentLimit(65.535), ErrorCodeString());
}

void tst_RRC_PMM240_SmartBatteryCharger::retriesWhileBusy()
{
    // Six busy transactions are used up by the first call, so the second one succeeds without the
    // fault being cleared.
    charger->setFault(SimSmbusFault::Busy, 6);
    Charger driver(kBus, kAddr);
    QCOMPARE(driver.setInputCurrentLimit(1.0).errorCode, 603);
    QCOMPARE(charger->limit(Charger::CMD_INPUT_CURRENT_LIMIT), -1);
    QCOMPARE(driver.setInputCurrentLimit(1.0), ErrorCodeString());
    QCOMPARE(charger->limit(Charger::CMD_INPUT_CURRENT_LIMIT), 1000);
}

ORVANE_TEST_GUILESS_MAIN(tst_RRC_PMM240_SmartBatteryCharger)
#include "tst_RRC_PMM240_SmartBatteryCharger.moc"
