/*
 * Tests the SPI wrapper first on a simulated bus and then on the Linux device path. Before each
 * test a fresh simulated platform with one chip on bus 2, chip select 1, is installed as the
 * global platform factory, and cleanup removes it again. An SPI object takes its device from
 * whichever factory is set when it is constructed, so the factory must be in place first. The
 * tests separate two failures: no device at construction, and a device that fails later during a
 * transfer.
 */
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/SPI.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <QTest>

#include <memory>

namespace {
constexpr quint8 kBus = 2;
constexpr quint8 kCs = 1;

// Answers each byte inverted, one byte short, so padding shows too.
class InvertingChip : public I_SimSpiDevice
{
public:
    QByteArray transfer(const QByteArray& mosi, quint8, quint32) override
    {
        QByteArray miso;
        // Stops before the last byte: three bytes sent give two back, and a single byte gives an
        // empty answer.
        for (int i = 0; i + 1 < mosi.size(); ++i)
            miso.append(static_cast<char>(~mosi.at(i)));
        return miso;
    }
};
}

class tst_SPI : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Drops the simulated platform, so it can't leak into a test that expects the default one.
    void cleanup() { PlatformFactory::set(nullptr); }
    void defaults();
    void fullDuplexTransfer();
    void nullBuffers();
    void notInitialized();
    void faults();
    void moveTakesTheDevice();
    void linuxDevice_data();
    void linuxDevice();

private:
    std::shared_ptr<SimPlatformFactory> sim;
};

void tst_SPI::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    sim->spiBus(kBus)->addDevice(kCs, std::make_shared<InvertingChip>());
    PlatformFactory::set(sim);
}

void tst_SPI::defaults()
{
    const SPI blank;
    QCOMPARE(blank.getBitsPerWord(), quint8(16));
    QCOMPARE(blank.getSpeed(), quint32(1000000));
    QCOMPARE(blank.getSpiMode(), quint8(0));

    // The arguments are bus, chip select, bits per word, mode and speed; distinct values show up
    // any swapped pair.
    const SPI device(kBus, kCs, 8, 3, 500000);
    QCOMPARE(device.getPort(), kBus);
    QCOMPARE(device.getAddr(), kCs);
    QCOMPARE(device.getBitsPerWord(), quint8(8));
    QCOMPARE(device.getSpiMode(), quint8(3));
    QCOMPARE(device.getSpeed(), quint32(500000));
}

void tst_SPI::fullDuplexTransfer()
{
    SPI device(kBus, kCs, 16, 0, 2000000);
    const quint8 tx[] = {0x00, 0x0F, 0xF0};
    // Filled with 0xAA so that bytes the transfer leaves alone would be visible.
    quint8 rx[3] = {0xAA, 0xAA, 0xAA};
    QCOMPARE(device.sendReceive(tx, rx, 3), SPI_ERR_NONE);
    // 0x00 and 0x0F come back inverted as 0xFF and 0xF0. The chip gives no third byte, so that
    // place must be zeroed and not keep its 0xAA. The explicit length is needed because the data
    // contains zero bytes.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(rx), 3), QByteArray("\xFF\xF0\x00", 3));

    const auto log = sim->spiBus(kBus)->log();
    // The whole buffer must go out as one transfer, since splitting it would release the chip
    // select in between.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].chipSelect, kCs);
    QCOMPARE(log[0].mosi, QByteArray("\x00\x0F\xF0", 3));
    QCOMPARE(log[0].bitsPerWord, quint8(16));
    QCOMPARE(log[0].speedHz, quint32(2000000));
}

void tst_SPI::nullBuffers()
{
    SPI device(kBus, kCs, 8, 0, 1000000);
    quint8 rx[2] = {};
    // Without a send buffer, zeros are clocked out, which the chip answers with 0xFF; without a
    // receive buffer, the answer is dropped.
    QCOMPARE(device.sendReceive(nullptr, rx, 2), SPI_ERR_NONE);
    QCOMPARE(sim->spiBus(kBus)->log().last().mosi, QByteArray(2, '\0'));
    QCOMPARE(rx[0], quint8(0xFF));
    const quint8 tx[] = {0x42};
    QCOMPARE(device.sendReceive(tx, nullptr, 1), SPI_ERR_NONE);
}

void tst_SPI::notInitialized()
{
    quint8 byte = 0;
    SPI blank;
    QCOMPARE(blank.sendReceive(&byte, &byte, 1), SPI_ERR_NOT_INITIALIZED);
    // Bus 2 exists here but has no chip on select 0; the next case has no chip on bus 5 at all.
    SPI nothingThere(kBus, 0, 8, 0, 1000000);
    QCOMPARE(nothingThere.sendReceive(&byte, &byte, 1), SPI_ERR_NOT_INITIALIZED);
    SPI noBus(5, kCs, 8, 0, 1000000);
    QCOMPARE(noBus.sendReceive(&byte, &byte, 1), SPI_ERR_NOT_INITIALIZED);
    // The fault is set before construction, so no device is obtained. The same fault set
    // afterwards is a write error instead, as the faults test shows.
    sim->spiBus(kBus)->setFault(kCs, SimSpiFault::Vanished);
    SPI vanished(kBus, kCs, 8, 0, 1000000);
    QCOMPARE(vanished.sendReceive(&byte, &byte, 1), SPI_ERR_NOT_INITIALIZED);
}

void tst_SPI::faults()
{
    SPI device(kBus, kCs, 8, 0, 1000000);
    const auto bus = sim->spiBus(kBus);
    quint8 byte = 0;
    // This fault clears itself after one failed transfer, so the second call on the same object
    // succeeds.
    bus->setFault(kCs, SimSpiFault::IoErrorOnce);
    QCOMPARE(device.sendReceive(&byte, &byte, 1), SPI_ERR_WRITE);
    QCOMPARE(device.sendReceive(&byte, &byte, 1), SPI_ERR_NONE);

    bus->setFault(kCs, SimSpiFault::Vanished);
    QCOMPARE(device.sendReceive(&byte, &byte, 1), SPI_ERR_WRITE);
    // The object keeps its device through the failure and works again without being rebuilt.
    bus->setFault(kCs, SimSpiFault::None);
    QCOMPARE(device.sendReceive(&byte, &byte, 1), SPI_ERR_NONE);

    bus->removeDevice(kCs);
    QCOMPARE(device.sendReceive(&byte, &byte, 1), SPI_ERR_WRITE);
}

void tst_SPI::moveTakesTheDevice()
{
    SPI source(kBus, kCs, 8, 0, 1000000);
    SPI target;
    // Move assignment into an already built blank object, not move construction. The source is
    // used afterwards on purpose: it must report that it has no device.
    target = std::move(source);
    quint8 byte = 0;
    QCOMPARE(target.sendReceive(&byte, &byte, 1), SPI_ERR_NONE);
    QCOMPARE(source.sendReceive(&byte, &byte, 1), SPI_ERR_NOT_INITIALIZED);
}

void tst_SPI::linuxDevice_data()
{
    QTest::addColumn<bool>("nodePresent");
    QTest::addColumn<int>("result");

    QTest::newRow("no device node") << false << int(SPI_ERR_NOT_INITIALIZED);
    // An ordinary file can be opened, so construction gets a device, but it doesn't understand SPI
    // ioctls and the transfer fails.
    QTest::newRow("node is no spidev") << true << int(SPI_ERR_WRITE);
}

void tst_SPI::linuxDevice()
{
    QFETCH(bool, nodePresent);
    QFETCH(int, result);
    // Undoes the simulated platform from init, so that the SPI object goes to the device node in
    // the scratch root.
    PlatformFactory::set(nullptr);
    ScratchRoot root;
    if (nodePresent)
        root.writeFile("/dev/spidev0.1", "");
    SPI device(0, 1, 8, 0, 1000000);
    quint8 byte = 0;
    QCOMPARE(int(device.sendReceive(&byte, &byte, 1)), result);
}

ORVANE_TEST_GUILESS_MAIN(tst_SPI)
#include "tst_SPI.moc"
