/*
 * Checks I2C::sendReceive() from the caller's side and from the bus side at once: the returned
 * error and bytes, and the transfers that the simulated bus logged. init() puts a register chip on
 * a simulated bus and installs the factory before a device is built, because an I2C object opens
 * its adapter in the constructor. Faults are set on the bus to steer the error and retry paths.
 * The last test leaves the simulation and runs the kernel adapter on a scratch root.
 */
#include "Linux/drivers/linuxDrivers/I2C.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"
#include "helpers/SimRegisterChip.h"

#include <QTest>

#include <functional>
#include <memory>

using I2cSetup = std::function<I2C(SimPlatformFactory&)>;
// Lets a data row carry a function that builds the device, so a row can break the bus before or
// after the adapter is opened.
Q_DECLARE_METATYPE(I2cSetup)

namespace {
constexpr quint8 kBus = 1;
constexpr quint8 kAddr = 0x50;
}

class tst_I2C : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void errors_data();
    void errors();
    void messages_data();
    void messages();
    void retriesOnReopenedAdapter();
    void refusesOverlongMessage();
    void copyOpensItsOwnAdapter();
    void moveTakesTheAdapter();
    void linuxAdapter_data();
    void linuxAdapter();

private:
    // Shared with PlatformFactory; the test keeps its own handle to set faults and read the log.
    std::shared_ptr<SimPlatformFactory> sim;
    // Also held by the bus, so register values and the stop count are visible from both sides.
    std::shared_ptr<SimRegisterChip> chip;
};

void tst_I2C::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    chip = std::make_shared<SimRegisterChip>();
    // Writing register number 3 and then reading two bytes gives 0x12 0x34, as the chip moves on
    // to register 4 by itself.
    chip->registers[3] = '\x12';
    chip->registers[4] = '\x34';
    sim->i2cBus(kBus)->addDevice(kAddr, chip);
    PlatformFactory::set(sim);
}

void tst_I2C::cleanup()
{
    PlatformFactory::set(nullptr);
}

// 601 means no bus was ever given, 600 that the adapter could not be opened, 603 that the transfer
// failed. The attempts column counts logged transfers: 0 if none was tried, 2 if a failed one was
// repeated.
void tst_I2C::errors_data()
{
    QTest::addColumn<I2cSetup>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("attempts");

    QTest::newRow("default constructed")
        << I2cSetup([](SimPlatformFactory&) { return I2C(); }) << 601 << "I2C bus is not initialized" << 0;
    QTest::newRow("bus does not exist")
        << I2cSetup([](SimPlatformFactory&) { return I2C(7, kAddr); }) << 600 << "I2C bus not found" << 0;
    QTest::newRow("bus vanished before open")
        << I2cSetup([](SimPlatformFactory& s) { s.i2cBus(kBus)->setVanished(true); return I2C(kBus, kAddr); })
        << 600 << "I2C bus not found" << 0;
    // The adapter is open when the bus goes, so the first transfer is tried and fails. Reopening
    // then fails as well, which leaves one attempt instead of two, and the error stays 603 rather
    // than 600.
    QTest::newRow("bus vanished while open")
        << I2cSetup([](SimPlatformFactory& s) { I2C dev(kBus, kAddr); s.i2cBus(kBus)->setVanished(true); return dev; })
        << 603 << "I2C IO error" << 1;
    QTest::newRow("nothing at the address")
        << I2cSetup([](SimPlatformFactory&) { return I2C(kBus, 0x51); }) << 603 << "I2C IO error" << 2;
    QTest::newRow("address not acknowledged")
        << I2cSetup([](SimPlatformFactory& s) { s.i2cBus(kBus)->setFault(kAddr, SimI2cFault::NoAck); return I2C(kBus, kAddr); })
        << 603 << "I2C IO error" << 2;
    QTest::newRow("data NAKed")
        << I2cSetup([](SimPlatformFactory& s) { s.i2cBus(kBus)->setFault(kAddr, SimI2cFault::NakOnWrite); return I2C(kBus, kAddr); })
        << 603 << "I2C IO error" << 2;
}

void tst_I2C::errors()
{
    QFETCH(I2cSetup, setup);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, attempts);
    I2C device = setup(*sim);
    const quint8 tx[] = {0x03};
    quint8 rx[2] = {};
    QCOMPARE(device.sendReceive(tx, 1, rx, 2), ErrorCodeString(code, message));
    QCOMPARE(sim->i2cBus(kBus)->log().size(), attempts);
}

// Each row gives the lengths on both sides and the direction of each message that should reach the
// bus. A side of length zero adds no message, except that with both at zero a single read is sent
// as a probe.
void tst_I2C::messages_data()
{
    QTest::addColumn<QByteArray>("tx");
    QTest::addColumn<int>("readLength");
    QTest::addColumn<QByteArray>("rx");
    QTest::addColumn<QVector<bool>>("messageIsRead");

    QTest::newRow("write then read") << QByteArray("\x03", 1) << 2 << QByteArray("\x12\x34") << QVector<bool>{false, true};
    QTest::newRow("write only") << QByteArray("\x07\xAA") << 0 << QByteArray() << QVector<bool>{false};
    QTest::newRow("read only") << QByteArray() << 1 << QByteArray(1, '\0') << QVector<bool>{true};
    QTest::newRow("neither: one-byte probe") << QByteArray() << 0 << QByteArray() << QVector<bool>{true};
}

void tst_I2C::messages()
{
    QFETCH(QByteArray, tx);
    QFETCH(int, readLength);
    QFETCH(QByteArray, rx);
    QFETCH(QVector<bool>, messageIsRead);
    I2C device(kBus, kAddr);
    // Filled with 0xEE so that the zero expected in the "read only" row must have come from the
    // chip.
    QByteArray received(readLength, '\xEE');
    // A side of length zero is passed as a null pointer, which sendReceive() has to accept.
    const auto* txData = tx.isEmpty() ? nullptr : reinterpret_cast<const quint8*>(tx.constData());
    auto* rxData = readLength ? reinterpret_cast<quint8*>(received.data()) : nullptr;

    QCOMPARE(device.sendReceive(txData, static_cast<quint32>(tx.size()), rxData, static_cast<quint32>(readLength)),
             ErrorCodeString());
    QCOMPARE(received, rx);
    const auto log = sim->i2cBus(kBus)->log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].messages.size(), messageIsRead.size());
    for (int i = 0; i < messageIsRead.size(); ++i) {
        QCOMPARE(log[0].messages[i].address, kAddr);
        QCOMPARE(log[0].messages[i].read, messageIsRead[i]);
    }
    if (!tx.isEmpty())
        QCOMPARE(log[0].messages[0].data, tx);
    // True for the probe row alone: the caller asked for no bytes, yet the message on the bus
    // reads one.
    if (messageIsRead.last() && readLength == 0)
        QCOMPARE(log[0].messages[0].data.size(), 1);
    // One stop even for write then read: both messages belong to one transfer, so the chip keeps
    // the register number set by the first.
    QCOMPARE(chip->stops, 1);
}

// The fault strikes once, so the first transfer fails and the repeat succeeds. The caller sees no
// error; only the log shows both.
void tst_I2C::retriesOnReopenedAdapter()
{
    sim->i2cBus(kBus)->setFault(kAddr, SimI2cFault::IoErrorOnce);
    I2C device(kBus, kAddr);
    const quint8 tx[] = {0x03};
    quint8 rx[2] = {};
    QCOMPARE(device.sendReceive(tx, 1, rx, 2), ErrorCodeString());
    QCOMPARE(rx[0], quint8(0x12));
    const auto log = sim->i2cBus(kBus)->log();
    QCOMPARE(log.size(), 2);
    QVERIFY(!log[0].ok);
    QVERIFY(log[1].ok);
}

void tst_I2C::refusesOverlongMessage()
{
    I2C device(kBus, kAddr);
    // Larger than the longest length used below, so no call reads or writes past it.
    QByteArray big(70000, '\0');
    auto* data = reinterpret_cast<quint8*>(big.data());
    // Message lengths are 16 bits wide in the kernel interface: 65535 is the most that fits, and
    // 65536 would wrap to 0. Either direction is refused with code 4 before reaching the bus, so
    // only the third call is logged.
    QCOMPARE(device.sendReceive(data, 65536, nullptr, 0).errorCode, 4);
    QCOMPARE(device.sendReceive(nullptr, 0, data, 65536).errorCode, 4);
    QCOMPARE(device.sendReceive(data, 65535, nullptr, 0), ErrorCodeString());
    QVERIFY(sim->i2cBus(kBus)->log().size() == 1);
}

void tst_I2C::copyOpensItsOwnAdapter()
{
    auto original = std::make_unique<I2C>(kBus, kAddr);
    I2C copy(*original);
    I2C assigned;
    assigned = *original;
    // Destroyed before the copies are used: a copy that merely borrowed the adapter would fail
    // from here on.
    original.reset();
    quint8 rx = 0;
    QCOMPARE(copy.sendReceive(nullptr, 0, &rx, 1), ErrorCodeString());
    QCOMPARE(assigned.sendReceive(nullptr, 0, &rx, 1), ErrorCodeString());
    QCOMPARE(copy.getPort(), kBus);
    QCOMPARE(copy.getAddr(), kAddr);

    I2C blank;
    // Copying a device without a bus must not try to open one; the copy reports 601 like its
    // source.
    I2C blankCopy(blank);
    QCOMPARE(blankCopy.sendReceive(nullptr, 0, &rx, 1).errorCode, 601);
}

void tst_I2C::moveTakesTheAdapter()
{
    I2C source(kBus, kAddr);
    I2C target(std::move(source));
    quint8 rx = 0;
    QCOMPARE(target.sendReceive(nullptr, 0, &rx, 1), ErrorCodeString());
    // The moved-from object has given its adapter away and answers like a default constructed one.
    QCOMPARE(source.sendReceive(nullptr, 0, &rx, 1).errorCode, 601);
}

// The kernel adapter without hardware: a missing node, and a node that is no
// I2C adapter (every ioctl fails, so the reopen-and-retry path runs too).
void tst_I2C::linuxAdapter_data()
{
    QTest::addColumn<bool>("nodePresent");
    QTest::addColumn<int>("code");

    QTest::newRow("no device node") << false << 600;
    QTest::newRow("node is no adapter") << true << 603;
}

void tst_I2C::linuxAdapter()
{
    QFETCH(bool, nodePresent);
    QFETCH(int, code);
    // Undoes the factory set by init(). It must come before the device is built, since the
    // constructor picks its adapter from the current factory.
    PlatformFactory::set(nullptr);
    ScratchRoot root;
    if (nodePresent)
        root.writeFile("/dev/i2c-4", "");
    I2C device(4, kAddr);
    quint8 rx = 0;
    // The read fails in both rows, but at different stages: opening the missing node gives 600,
    // while the plain file opens and fails at the transfer with 603.
    QCOMPARE(device.sendReceive(nullptr, 0, &rx, 1).errorCode, code);
}

ORVANE_TEST_GUILESS_MAIN(tst_I2C)
#include "tst_I2C.moc"
