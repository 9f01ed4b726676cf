/*
 * Reads a simulated smart battery pack through the driver and checks both the values that come
 * back and the bus traffic behind them. init() puts a fresh pack on a fresh bus and installs that
 * platform, so it must run before a test builds its driver. The table tests carry the getter
 * itself in the row, next to the command byte it should send, the data loaded into the pack and
 * the expected result. The other tests cover busy retries, an attempt count of zero and a pack
 * that discharges over time.
 */
#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimSmartBattery.h"

#include <QTest>

#include <functional>
#include <memory>

// Runs one getter and hands its out-parameter back as a variant.
using BatteryRead = std::function<ErrorCodeString(RRC2020_SmartBattery&, QVariant&)>;
// Qt Test keeps table cells as meta-type values, so a std::function needs this before it can be a
// column. It has to stay at global scope, outside the namespace below.
Q_DECLARE_METATYPE(BatteryRead)

namespace {
constexpr quint8 kBatteryBus = 0;
constexpr quint8 kBatteryAddr = SimSmartBattery::kDefaultAddress;

// Takes T from the getter's own parameter, so getters with numeric and text results all end up as
// the same BatteryRead and fit one column.
template <typename T>
BatteryRead getter(ErrorCodeString (RRC2020_SmartBattery::*get)(T&))
{
    return [get](RRC2020_SmartBattery& battery, QVariant& out) {
        // Value-initialised, so a getter that reports success without writing gives zero or an
        // empty text, not an indeterminate value.
        T value{};
        const ErrorCodeString result = (battery.*get)(value);
        // After a failure out stays an invalid variant, which keeps a failed read apart from a
        // real zero.
        if (result.errorCode == 0)
            out = QVariant::fromValue(value);
        return result;
    };
}
}

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row. A _data
// slot is tied to its test by name alone, so the two must be renamed together.
class tst_RRC2020_SmartBattery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void words_data();
    void words();
    void texts_data();
    void texts();
    void retriesWhileBusy_data();
    void retriesWhileBusy();
    void noAttemptsIsSuccess();
    void followsThePack();

private:
    std::shared_ptr<SimPlatformFactory> sim;
    // Also held by the bus; kept here so that a test can load registers and faults after the pack
    // is attached.
    std::shared_ptr<SimSmartBattery> pack;
};

void tst_RRC2020_SmartBattery::init()
{
    // Being new for each row, the bus log starts empty, and the transaction counts below belong to
    // one read.
    sim = std::make_shared<SimPlatformFactory>();
    pack = std::make_shared<SimSmartBattery>();
    sim->i2cBus(kBatteryBus)->addDevice(kBatteryAddr, pack);
    PlatformFactory::set(sim);
}

void tst_RRC2020_SmartBattery::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_RRC2020_SmartBattery::words_data()
{
    QTest::addColumn<BatteryRead>("read");
    QTest::addColumn<quint8>("command");
    QTest::addColumn<quint16>("raw");
    QTest::addColumn<QVariant>("expected");

    using B = RRC2020_SmartBattery;
    // The raw word is in tenths of a kelvin: 2982 is 298.2 K, less 273.15 gives 25.05 °C, and
    // times 1.8 plus 32 gives 77.09 °F in the next row.
    QTest::newRow("temperature") << getter(&B::getTemperatureDegC) << quint8(0x08) << quint16(2982) << QVariant(25.05);
    QTest::newRow("temperature F") << getter(&B::getTemperature_F) << quint8(0x08) << quint16(2982) << QVariant(77.09);
    QTest::newRow("voltage") << getter(&B::getVoltage) << quint8(0x09) << quint16(15600) << QVariant(15.6);
    // 0xFF38 is 65336; read as a signed 16-bit number it is 65336 - 65536 = -200 mA, or -0.2 A.
    QTest::newRow("discharge current is signed") << getter(&B::getCurrent) << quint8(0x0A) << quint16(0xFF38) << QVariant(-0.2);
    QTest::newRow("average current") << getter(&B::getAverageCurrent) << quint8(0x0B) << quint16(0xFF38) << QVariant(-0.2);
    // The same bits as in the current rows, but without a sign: 65336 mA is 65.336 A.
    QTest::newRow("charging current is unsigned")
        << getter(&B::getChargingCurrent) << quint8(0x14) << quint16(0xFF38) << QVariant(65.336);
    QTest::newRow("charging voltage") << getter(&B::getChargingVoltage) << quint8(0x15) << quint16(16800) << QVariant(16.8);
    QTest::newRow("remaining capacity") << getter(&B::getRemainingCapacity) << quint8(0x0F) << quint16(2400) << QVariant(2.4);
    QTest::newRow("full charge capacity") << getter(&B::getFullChargeCapacity) << quint8(0x10) << quint16(3200) << QVariant(3.2);
    QTest::newRow("design capacity") << getter(&B::getDesignCapacity) << quint8(0x18) << quint16(3350) << QVariant(3.35);
    QTest::newRow("design voltage") << getter(&B::getDesignVoltage) << quint8(0x19) << quint16(14400) << QVariant(14.4);
    // Given as an integer on purpose: words() chooses between the fuzzy and the exact comparison
    // by the type of the expected value.
    QTest::newRow("max error") << getter(&B::getMaxError) << quint8(0x0C) << quint16(3) << QVariant::fromValue(quint16(3));
    QTest::newRow("relative charge") << getter(&B::getRelativeStateOfCharge) << quint8(0x0D) << quint16(75)
                                     << QVariant::fromValue(quint16(75));
    QTest::newRow("absolute charge") << getter(&B::getAbsoluteStateOfCharge) << quint8(0x0E) << quint16(72)
                                     << QVariant::fromValue(quint16(72));
    QTest::newRow("run time to empty") << getter(&B::getRunTimeToEmpty) << quint8(0x11) << quint16(169)
                                       << QVariant::fromValue(quint16(169));
    QTest::newRow("average time to empty") << getter(&B::getAverageTimeToEmpty) << quint8(0x12) << quint16(170)
                                           << QVariant::fromValue(quint16(170));
    // The highest 16-bit value is passed on as a plain number and not turned into an error.
    QTest::newRow("average time to full") << getter(&B::getAverageTimeToFull) << quint8(0x13) << quint16(65535)
                                          << QVariant::fromValue(quint16(65535));
    // The top bit is set, so this also catches sign extension: the result must be 32960, not
    // -32576.
    QTest::newRow("status flags") << getter(&B::getBatteryStatus) << quint8(0x16) << quint16(0x80C0)
                                  << QVariant::fromValue(qint32(0x80C0));
    QTest::newRow("cycle count") << getter(&B::getCycleCount) << quint8(0x17) << quint16(42) << QVariant::fromValue(qint32(42));
    QTest::newRow("SBS version info") << getter(&B::getSpecificationInfo) << quint8(0x1A) << quint16(0x0031)
                                        << QVariant::fromValue(quint16(0x0031));
    // Above 32767, so a signed conversion would show up as the text "-24575".
    QTest::newRow("serial number as text") << getter(&B::getSerialNumber) << quint8(0x1C) << quint16(40961)
                                           << QVariant(QStringLiteral("40961"));
}

void tst_RRC2020_SmartBattery::words()
{
    QFETCH(BatteryRead, read);
    QFETCH(quint8, command);
    QFETCH(quint16, raw);
    QFETCH(QVariant, expected);
    pack->setWord(command, raw);
    RRC2020_SmartBattery battery(kBatteryBus, kBatteryAddr);
    QVariant out;
    QCOMPARE(read(battery, out), ErrorCodeString());
    // Scaling leaves rounding errors, so doubles are compared with a relative tolerance. That
    // tolerance is no use around zero: a row expecting 0.0 would need another check.
    if (expected.type() == QVariant::Double)
        QVERIFY2(qFuzzyCompare(out.toDouble(), expected.toDouble()), qPrintable(out.toString()));
    else
        QCOMPARE(out, expected);

    // One transaction: the command byte, then two bytes back.
    const auto log = sim->i2cBus(kBatteryBus)->log();
    // Exactly one transaction also shows that a good first answer is not followed by a retry.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].messages.size(), 2);
    QCOMPARE(log[0].messages[0].data, QByteArray(1, char(command)));
    QCOMPARE(log[0].messages[1].data.size(), 2);
}

void tst_RRC2020_SmartBattery::texts_data()
{
    QTest::addColumn<BatteryRead>("read");
    QTest::addColumn<quint8>("command");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("text");

    using B = RRC2020_SmartBattery;
    QTest::newRow("device name of five") << getter(&B::getDeviceName) << quint8(0x21) << QByteArray("RRC20") << "RRC20";
    // The explicit length keeps the bytes after the zero; without it the QByteArray would end at
    // "RR" and the row would test nothing.
    QTest::newRow("zero byte ends the text") << getter(&B::getManufacturerName) << quint8(0x20)
                                             << QByteArray("RR\0C2", 5) << "RR";
    // A count of zero still leads to the second transaction, which then reads one byte, the count
    // itself.
    QTest::newRow("empty block") << getter(&B::getDeviceChemistry) << quint8(0x22) << QByteArray() << "";
    // 255 is the highest count one byte can hold, so the second transaction reads 256 bytes.
    QTest::newRow("longest block") << getter(&B::getDeviceName) << quint8(0x21) << QByteArray(255, 'x')
                                   << QString(255, 'x');
}

void tst_RRC2020_SmartBattery::texts()
{
    QFETCH(BatteryRead, read);
    QFETCH(quint8, command);
    QFETCH(QByteArray, block);
    QFETCH(QString, text);
    pack->setText(command, block);
    RRC2020_SmartBattery battery(kBatteryBus, kBatteryAddr);
    QVariant out;
    QCOMPARE(read(battery, out), ErrorCodeString());
    // An invalid variant would also read as an empty text, so for the empty block it is the
    // success check above that counts.
    QCOMPARE(out.toString(), text);

    // The count first, then count and bytes together.
    const auto log = sim->i2cBus(kBatteryBus)->log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].messages[1].data.size(), 1);
    // For "RRC20" the driver reads 1 byte and then 6, because the second read starts at the count
    // again.
    QCOMPARE(log[1].messages[1].data.size(), block.size() + 1);
}

void tst_RRC2020_SmartBattery::retriesWhileBusy_data()
{
    QTest::addColumn<int>("busyTransactions");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("transactions");

    // Each attempt is a transaction and the bus layer's retry on a reopened adapter.
    QTest::newRow("busy through two attempts") << 4 << 0 << 5;
    QTest::newRow("busy through all three") << 6 << 603 << 6;
}

void tst_RRC2020_SmartBattery::retriesWhileBusy()
{
    QFETCH(int, busyTransactions);
    QFETCH(int, code);
    QFETCH(int, transactions);
    pack->setFault(SimSmbusFault::Busy, busyTransactions);
    RRC2020_SmartBattery battery(kBatteryBus, kBatteryAddr);
    // A value no reading gives here, to show that a failed read leaves the caller's variable
    // alone.
    double volts = -1;
    QCOMPARE(battery.getVoltage(volts).errorCode, code);
    // The test loads no voltage, so 15.6 V is what a new pack reports by itself.
    QCOMPARE(volts, code == 0 ? 15.6 : -1.0);
    QCOMPARE(sim->i2cBus(kBatteryBus)->log().size(), transactions);
}

void tst_RRC2020_SmartBattery::noAttemptsIsSuccess()
{
    RRC2020_SmartBattery battery(kBatteryBus, kBatteryAddr);
    quint8 rx[2] = {};
    // The last argument is the number of attempts. With zero nothing is sent and the result is
    // still success, so a caller cannot take success as proof that rx was filled.
    QCOMPARE(battery.readWriteToBattery(0x09, rx, 2, 0), ErrorCodeString());
    QVERIFY(sim->i2cBus(kBatteryBus)->log().isEmpty());
}

// An hour at 1.6 A out of the pack's 2.4 Ah leaves 0.8 Ah: a quarter of the
// full charge, half an hour to empty.
void tst_RRC2020_SmartBattery::followsThePack()
{
    // Negative current discharges the pack; the units are milliamps here and seconds in the next
    // line.
    pack->setCurrent(-1600);
    pack->advance(3600);
    RRC2020_SmartBattery battery(kBatteryBus, kBatteryAddr);
    // The outputs start at zero, which differs from all four expected values, so a getter that
    // writes nothing is noticed.
    double remaining = 0;
    quint16 relative = 0;
    quint16 toEmpty = 0;
    quint16 toFull = 0;
    QCOMPARE(battery.getRemainingCapacity(remaining), ErrorCodeString());
    QCOMPARE(battery.getRelativeStateOfCharge(relative), ErrorCodeString());
    QCOMPARE(battery.getRunTimeToEmpty(toEmpty), ErrorCodeString());
    QCOMPARE(battery.getAverageTimeToFull(toFull), ErrorCodeString());
    QCOMPARE(remaining, 0.8);
    QCOMPARE(relative, quint16(25));
    QCOMPARE(toEmpty, quint16(30));
    // A discharging pack has no time to full and reports the highest 16-bit value instead.
    QCOMPARE(toFull, quint16(65535));
}

ORVANE_TEST_GUILESS_MAIN(tst_RRC2020_SmartBattery)
#include "tst_RRC2020_SmartBattery.moc"
