/*
 * Checks that two CAN transceiver drivers hold their mode pins at the right levels at each stage
 * of bringing the interface up and down. The pins are scratch GPIO files, and a scripted "ip"
 * command samples them at the moment the driver calls it, which is the only way to see the levels
 * in the middle of setEnable(). One test body serves both drivers through a table of factory
 * functions.
 */
#include "Linux/drivers/deviceDrivers/TH8056KDC_CAN.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/deviceDrivers/TJA1042T_CAN.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <QTest>

#include <functional>
#include <memory>

using TransceiverMaker = std::function<std::unique_ptr<CAN>()>;
// Lets the factory functions pass through QVariant, which QTest uses for table columns.
Q_DECLARE_METATYPE(TransceiverMaker)

namespace {
const QString kCan0 = QStringLiteral("can0");

QString valueFile(int pin)
{
    return QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin);
}
}

// The transceiver's mode pins around the interface: what they show while
// "ip link" reconfigures it, and after enabling, failing and disabling.
class tst_CanTransceiver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pins_data();
    void pins();
    void standbyAtConstruction();

private:
    QByteArray pinLevels(const QVector<int>& pins) const;

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> sim;
};

void tst_CanTransceiver::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/sys/class/gpio/export", "");
    for (int pin : {172, 40, 41}) {
        root->writeFile(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(pin), "in");
        // Neither driver is expected to write an x, so a pin that was never driven can't pass for
        // one at 0 or 1.
        root->writeFile(valueFile(pin), "x");
    }
    sim = std::make_shared<SimPlatformFactory>();
    sim->canBus(kCan0);
    PlatformFactory::set(sim);
}

void tst_CanTransceiver::cleanup()
{
    PlatformFactory::set(nullptr);
    sim.reset();
    root.reset();
}

QByteArray tst_CanTransceiver::pinLevels(const QVector<int>& pins) const
{
    // Levels are joined in the order of the pins given: pins 40 and 41 both high read as "11".
    QByteArray levels;
    for (int pin : pins)
        levels += root->readFile(valueFile(pin));
    return levels;
}

void tst_CanTransceiver::pins_data()
{
    QTest::addColumn<TransceiverMaker>("make");
    QTest::addColumn<QVector<int>>("pins");
    QTest::addColumn<QByteArray>("whileConfiguring");
    QTest::addColumn<QByteArray>("running");
    QTest::addColumn<QByteArray>("stopped");

    // The two parts have opposite polarity: this one is off the bus with its pin at 1, the next
    // with both pins at 0.
    QTest::newRow("TJA1042T standby pin")
        << TransceiverMaker([] { return std::make_unique<TJA1042T_CAN>(); }) << QVector<int>{172}
        << QByteArray("1") << QByteArray("0") << QByteArray("1");
    QTest::newRow("TH8056KDC mode pins")
        << TransceiverMaker([] { return std::make_unique<TH8056KDC_CAN>(40, 41); }) << QVector<int>{40, 41}
        << QByteArray("00") << QByteArray("11") << QByteArray("00");
}

void tst_CanTransceiver::pins()
{
    QFETCH(TransceiverMaker, make);
    QFETCH(QVector<int>, pins);
    QFETCH(QByteArray, whileConfiguring);
    QFETCH(QByteArray, running);
    QFETCH(QByteArray, stopped);

    QVector<QByteArray> seenByIp;
    // Samples the pins, then passes the arguments after the first three to the simulated interface
    // so that it really gets configured. The captures are references to locals, so the script may
    // run only while this function does.
    sim->simRunner().script("ip", [&](const QStringList& arguments) {
        seenByIp.append(pinLevels(pins));
        return sim->canBus(kCan0)->ipLink(arguments.mid(3));
    });
    auto can = make();

    QCOMPARE(can->setEnable(true, 500000), ErrorCodeString());
    // Enabling calls ip exactly three times, and the transceiver must be off the bus at each of
    // them.
    QCOMPARE(seenByIp, QVector<QByteArray>(3, whileConfiguring));
    QCOMPARE(pinLevels(pins), running);
    for (int pin : pins)
        QCOMPARE(root->readFile(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(pin)), QByteArray("out"));

    QCOMPARE(can->setEnable(false, 500000), ErrorCodeString());
    QCOMPARE(pinLevels(pins), stopped);

    // A socket that cannot open leaves the transceiver off the bus.
    sim->canBus(kCan0)->setFault(SimCanFault::BindFails);
    QCOMPARE(can->setEnable(true, 500000).errorCode, 800);
    QCOMPARE(pinLevels(pins), stopped);
}

void tst_CanTransceiver::standbyAtConstruction()
{
    TJA1042T_CAN can;
    QCOMPARE(root->readFile("/sys/class/gpio/gpio172/direction"), QByteArray("out"));
    QCOMPARE(root->readFile(valueFile(172)), QByteArray("1"));
    // init() left this file empty, so the number comes from the constructor exporting its pin.
    QCOMPARE(root->readFile("/sys/class/gpio/export"), QByteArray("172"));
}

ORVANE_TEST_GUILESS_MAIN(tst_CanTransceiver)
#include "tst_CanTransceiver.moc"
