/*
 * Runs the ProbeEeprom driver against a simulated 512-byte probe memory, so page writes, checksums
 * and bus errors can be checked without hardware. The tests share one fixture: a simulated clock,
 * a platform whose I2C bus 2 carries the memory's two banks, and the memory itself, which records
 * the page writes. A good record comes from one helper and is written, read back, damaged or
 * refused. The registered platform is what connects a driver to the simulated bus, so it has to be
 * in place before a test builds one.
 */
#include "drivers/ProbeEeprom.h"
#include "helpers/TestRegistry.h"
#include "helpers/DebianPython.h"
#include "helpers/ScratchRoot.h"
#include "sim/SimProbeMemory.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class tst_ProbeEeprom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writeThenRead();
    void checksumAgainstCrcmod();
    void unusableContentsReadAsDefault_data();
    void unusableContentsReadAsDefault();
    void invalidRecordIsNotWritten();
    void removedProbe();

private:
    static ProbeCalStruct_1_1_1 calibratedRecord();
    void plug();

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimClock> clock;
    std::shared_ptr<SimPlatformFactory> platform;
    std::unique_ptr<SimProbeMemory> memory;
};

ProbeCalStruct_1_1_1 tst_ProbeEeprom::calibratedRecord()
{
    ProbeCalStruct_1_1_1 record;
    record.setModel(QStringLiteral("R57-1946"));
    record.setSerial(QStringLiteral("P-0007"));
    record.setCalDate(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    record.ranges[0].conversionFactor = 1000;
    record.ranges[0].phaseCorrection = 0.25f;
    record.ranges[0].pwl[0].amplitude = 1.0f;
    record.ranges[0].pwl[0].amplCorr = 1.001f;
    record.ranges[0].pwl[0].phaseCorr = 0.01f;
    record.ranges[0].pwl[1].amplitude = 100.0f;
    record.ranges[0].pwl[1].phaseCorr = 0.02f;
    record.calibrated = true;
    // Comes last because the checksum covers the fields set above; a field changed after it leaves
    // a record that writMemory() refuses with ERR_BAD_DATA.
    record.updateCRC16();
    return record;
}

// Qt Test calls this before each test function and each data row, so no row sees the page writes
// or bus log of another.
void tst_ProbeEeprom::init()
{
    root = std::make_unique<ScratchRoot>();
    clock = std::make_shared<SimClock>();
    platform = std::make_shared<SimPlatformFactory>();
    memory = std::make_unique<SimProbeMemory>(clock);
    plug();
    PlatformFactory::set(platform);
}

void tst_ProbeEeprom::plug()
{
    platform->i2cBus(2)->addDevice(0x52, memory->bank(0));
    platform->i2cBus(2)->addDevice(0x53, memory->bank(1));
}

void tst_ProbeEeprom::cleanup()
{
    PlatformFactory::set(nullptr);
    memory.reset();
    root.reset();
}

// 32 pages of 17 bytes, each after the previous one's write cycle.
void tst_ProbeEeprom::writeThenRead()
{
    const ProbeCalStruct_1_1_1 record = calibratedRecord();
    ProbeEeprom eeprom(2, 0x52, clock);
    QVERIFY(eeprom.ping());
    QCOMPARE(eeprom.writMemory(record), ErrorCodeString());
    const QVector<SimProbeMemory::PageWrite> pages = memory->pageWrites();
    QCOMPARE(pages.size(), 32);
    for (int i = 0; i < pages.size(); ++i) {
        // One address byte and 16 data bytes; 32 pages of 16 make up the 512 bytes.
        QCOMPARE(pages[i].message.size(), 17);
        // Page 15 is the last of bank 0, at 0xF0; page 16 starts bank 1 at 0x00, and page 17
        // follows at 0x10.
        QCOMPARE(pages[i].bank, i / 16);
        QCOMPARE(quint8(pages[i].message.at(0)), quint8((i % 16) * 16));
        if (i > 0)
            QCOMPARE(pages[i].ms - pages[i - 1].ms, qint64(4));
    }
    ProbeCalStruct_1_1_1 back;
    QCOMPARE(eeprom.readMemory(back), ErrorCodeString());
    QCOMPARE(back, record);
    // The stored image is the record's memory layout byte for byte, so moving a field in the
    // struct also changes what is stored.
    QCOMPARE(memory->contents(), QByteArray(reinterpret_cast<const char*>(&record), 512));
}

void tst_ProbeEeprom::checksumAgainstCrcmod()
{
    const QString python = debianPython();
    if (python.isEmpty())
        QSKIP("python3 not installed");
    const ProbeCalStruct_1_1_1 record = calibratedRecord();
    ProbeEeprom eeprom(2, 0x52, clock);
    QCOMPARE(eeprom.writMemory(record), ErrorCodeString());
    const QByteArray stored = memory->contents();
    QProcess process;
    // The script prints two numbers: the CRC it computes over bytes 0 to 509, and the stored one,
    // low byte at 510 and high byte at 511.
    process.start(python, {"-c", "import sys, crcmod.predefined\n"
                                 "data = bytes.fromhex(sys.stdin.read().strip())\n"
                                 "f = crcmod.predefined.mkCrcFun('crc-ccitt-false')\n"
                                 "print(f(data[:510]), data[510] | data[511] << 8)\n"});
    QVERIFY(process.waitForStarted());
    process.write(stored.toHex() + '\n');
    // The script reads its input up to the end, so it would wait forever if the channel stayed
    // open.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    if (process.exitCode() != 0)
        QSKIP("python3-crcmod not installed");
    const QStringList numbers = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(' ');
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers[0], numbers[1]);
    QCOMPARE(numbers[0].toUInt(), uint(record.checksum));
}

void tst_ProbeEeprom::unusableContentsReadAsDefault_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("blank") << QByteArray(512, '\xFF');
    const ProbeCalStruct_1_1_1 record = calibratedRecord();
    QByteArray flipped(reinterpret_cast<const char*>(&record), 512);
    // Flips bit 2 of byte 100 and keeps the old checksum, which then no longer fits.
    flipped[100] = char(flipped[100] ^ 0x04);
    QTest::newRow("one bit off") << flipped;
}

void tst_ProbeEeprom::unusableContentsReadAsDefault()
{
    QFETCH(QByteArray, contents);
    memory->setContents(contents);
    ProbeEeprom eeprom(2, 0x52, clock);
    // Starts from a calibrated record, so the checks below show that the read replaced it with a
    // default one and did not just leave it alone.
    ProbeCalStruct_1_1_1 read = calibratedRecord();
    QCOMPARE(eeprom.readMemory(read), ErrorCodeString());
    QVERIFY(!read.calibrated);
    QVERIFY(read.getModel().isEmpty());
    QCOMPARE(read.rev, ProbeCalStruct_1_1_1::revision());
}

void tst_ProbeEeprom::invalidRecordIsNotWritten()
{
    ProbeCalStruct_1_1_1 record = calibratedRecord();
    record.checksum ^= 0x0001;
    ProbeEeprom eeprom(2, 0x52, clock);
    // Taken after the driver is built, so an equal count at the end means the refused write caused
    // no bus traffic.
    const int before = platform->i2cBus(2)->log().size();
    const ErrorCodeString result = eeprom.writMemory(record);
    QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(result.errorString, QString("Not a valid probe calibration."));
    QCOMPARE(platform->i2cBus(2)->log().size(), before);
}

void tst_ProbeEeprom::removedProbe()
{
    platform->i2cBus(2)->removeDevice(0x52);
    platform->i2cBus(2)->removeDevice(0x53);
    ProbeEeprom eeprom(2, 0x52, clock);
    QVERIFY(!eeprom.ping());
    ProbeCalStruct_1_1_1 read = calibratedRecord();
    QCOMPARE(eeprom.readMemory(read).errorCode, qint32(ERR_I2C_IO));
    // A failed transfer leaves the caller's record as it was, unlike unusable contents, which
    // replace it with a default.
    QCOMPARE(read, calibratedRecord());
    QCOMPARE(eeprom.writMemory(calibratedRecord()).errorCode, qint32(ERR_I2C_IO));
}

ORVANE_TEST_GUILESS_MAIN(tst_ProbeEeprom)
#include "tst_ProbeEeprom.moc"
