/*
 * Loads images with M4Flasher into a simulated companion core and checks the core's memory, its
 * run state and the register writes that led there. Each test gets a new platform, clock and image
 * folder. The flasher takes its memory from the installed PlatformFactory and its time from the
 * clock passed in, so a reset that never finishes can be tested without real waiting. Two tests at
 * the end cover the shared memory window that M4MemoryMapper opens on the same simulated memory.
 */
#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Byte i is i * 7 + 1, cut to eight bits: 1, 8, 15 and so on. As 7 is odd, the pattern repeats
// only after 256 bytes, so data copied to a slightly wrong offset does not match.
QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}
}

class tst_M4Flasher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void flashLoadsImageAndStartsCore();
    void imageSizes_data();
    void imageSizes();
    void missingImage();
    void memoryDeviceMissing();
    void stuckResetIsBounded_data();
    void stuckResetIsBounded();
    void stuckResetOnTheRealClock();
    void stopHoldsTheCoreInReset();
    void misalignedRegisterIsIgnored();
    void sharedMemoryWindow();
    void sharedMemoryWithoutDevice();

private:
    QString writeImage(const QByteArray& bytes);
    QVector<quint32> resetControlWrites() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<SimPlatformFactory> sim;
    // Shared with the flasher under test: its waiting moves this clock on, and the test reads the
    // time spent from it.
    std::shared_ptr<SimClock> clock;
};

void tst_M4Flasher::init()
{
    dir = std::make_unique<QTemporaryDir>();
    sim = std::make_shared<SimPlatformFactory>();
    clock = std::make_shared<SimClock>();
    PlatformFactory::set(sim);
}

void tst_M4Flasher::cleanup()
{
    PlatformFactory::set(nullptr);
}

// Reuses one file name and replaces its content, so only the last image written is on disk.
QString tst_M4Flasher::writeImage(const QByteArray& bytes)
{
    const QString path = dir->filePath("M4.bin");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Filters the recorded writes down to the reset control register and keeps their order, so a test
// can compare the whole sequence.
QVector<quint32> tst_M4Flasher::resetControlWrites() const
{
    QVector<quint32> values;
    for (const SimMemoryWrite& write : sim->physicalMemory()->writes()) {
        if (write.address == M4Flasher::SRC_M4RCR)
            values.append(write.value);
    }
    return values;
}

void tst_M4Flasher::flashLoadsImageAndStartsCore()
{
    QByteArray bytes = image(1000);
    // Two little-endian words: 00 80 00 20 is the stack pointer 0x20008000, and 51 83 00 1F the
    // reset vector 0x1F008351. The explicit length is needed because the literal contains zero
    // bytes.
    bytes.replace(0, 8, QByteArray("\x00\x80\x00\x20\x51\x83\x00\x1F", 8));
    M4Flasher flasher(clock);
    QCOMPARE(flasher.flashM4(writeImage(bytes)), ErrorCodeString());

    SimCompanionCore& core = sim->companionCore();
    QVERIFY(core.isRunning());
    QCOMPARE(core.initialStackPointer(), 0x20008000u);
    QCOMPARE(core.resetVector(), 0x1F008351u);
    QCOMPARE(core.tcm().left(bytes.size()), bytes);
    // The window behind the image must read as zeros up to its end.
    QCOMPARE(core.tcm().mid(bytes.size()), QByteArray(M4Flasher::TCM_SIZE - bytes.size(), '\0'));
    // The order counts as much as the values: the core must not be released before its image is in
    // place.
    QCOMPARE(resetControlWrites(), (QVector<quint32>{0xA0, 0xAF, 0xAA}));
}

void tst_M4Flasher::imageSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("code");
    // The two boot vectors take four bytes each, so 8 is the smallest image accepted and 7 is
    // refused. At the other end, 32768 still fits and 32769 does not.
    QTest::newRow("just the boot vectors") << 8 << 0;
    QTest::newRow("fills the window") << 32768 << 0;
    QTest::newRow("one byte too many") << 32769 << int(ERR_FILE_SIZE);
    QTest::newRow("shorter than the vectors") << 7 << int(ERR_FILE_SIZE);
    QTest::newRow("empty") << 0 << int(ERR_FILE_SIZE);
}

void tst_M4Flasher::imageSizes()
{
    QFETCH(int, size);
    QFETCH(int, code);
    const QByteArray bytes = image(size);
    M4Flasher flasher(clock);
    QCOMPARE(flasher.flashM4(writeImage(bytes)).errorCode, code);
    if (code == 0) {
        QCOMPARE(sim->companionCore().tcm().left(size), bytes);
        QVERIFY(sim->companionCore().isRunning());
    } else {
        // Refused before the running core is stopped.
        QVERIFY(sim->physicalMemory()->writes().isEmpty());
    }
}

void tst_M4Flasher::missingImage()
{
    M4Flasher flasher(clock);
    // The folder does not exist, so opening fails. That happens before any register is written,
    // and a core already running would keep running.
    const ErrorCodeString result = flasher.flashM4(dir->filePath("firmware/other.bin"));
    QCOMPARE(result, ErrorCodeString(ERR_FILE_OPEN, "Failed to open M4.bin"));
    QVERIFY(sim->physicalMemory()->writes().isEmpty());
}

void tst_M4Flasher::memoryDeviceMissing()
{
    sim->physicalMemory()->setUnavailable(true);
    M4Flasher flasher(clock);
    const ErrorCodeString expected(ERR_FILE_OPEN, "Failed to open /dev/mem");
    // The image itself is readable here, so the error can only come from the memory device;
    // stopM4() needs the same device and reports the same error.
    QCOMPARE(flasher.flashM4(writeImage(image(64))), expected);
    QCOMPARE(flasher.stopM4(), expected);
}

void tst_M4Flasher::stuckResetIsBounded_data()
{
    QTest::addColumn<bool>("flash");
    QTest::newRow("stop") << false;
    QTest::newRow("flash") << true;
}

void tst_M4Flasher::stuckResetIsBounded()
{
    QFETCH(bool, flash);
    sim->companionCore().resetControl().setFault(SimM4ResetFault::StuckReset);
    // Waits at most 250 ms of simulated time for the reset bits to clear.
    M4Flasher flasher(clock, 250);
    const ErrorCodeString result = flash ? flasher.flashM4(writeImage(image(64))) : flasher.stopM4();
    QCOMPARE(result, ErrorCodeString(ERR_TIMEOUT, "M4 reset bits did not clear"));
    QVERIFY(clock->nowMs() >= 250);
    // Giving up may come a little after the limit, as the time is checked between waits, but less
    // than 10 ms late.
    QVERIFY(clock->nowMs() < 260);
    QVERIFY(!sim->companionCore().isRunning());
    // Still all zeros in the flash row too: without a finished reset the image is not copied.
    QCOMPARE(sim->companionCore().tcm(), QByteArray(M4Flasher::TCM_SIZE, '\0'));
}

void tst_M4Flasher::stuckResetOnTheRealClock()
{
    sim->companionCore().resetControl().setFault(SimM4ResetFault::StuckReset);
    M4Flasher flasher(SteadyClock::shared(), 20);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(flasher.stopM4().errorCode, int(ERR_TIMEOUT));
    // Only a lower bound, because a busy machine can stretch real time by any amount.
    QVERIFY(timer.elapsed() >= 20);
}

void tst_M4Flasher::stopHoldsTheCoreInReset()
{
    M4Flasher flasher(clock);
    QCOMPARE(flasher.flashM4(writeImage(image(64))), ErrorCodeString());
    // Shows that the core really ran; otherwise its being stopped below would prove nothing.
    QVERIFY(sim->companionCore().isRunning());
    QCOMPARE(flasher.stopM4(), ErrorCodeString());
    QVERIFY(!sim->companionCore().isRunning());
    // Enabled, held by the reset bit that only software clears.
    QCOMPARE(sim->companionCore().resetControl().value() & 0xF, 0x9u);
}

void tst_M4Flasher::misalignedRegisterIsIgnored()
{
    const auto memory = sim->openPhysicalMemory();
    // Fills the aligned word first, so the 0 read at 0x30384012 comes from the refusal and not
    // from blank memory.
    memory->writeWord(0x30384010, 0x12345678);
    QCOMPARE(M4Flasher::readReg(*memory, 0x30384010), 0x12345678u);
    QCOMPARE(M4Flasher::readReg(*memory, 0x30384012), 0u);
    // Drops the setup write from the record, so that the check below sees writeReg() alone.
    sim->physicalMemory()->clearWrites();
    M4Flasher::writeReg(*memory, 0x30384011, 1);
    QVERIFY(sim->physicalMemory()->writes().isEmpty());
}

void tst_M4Flasher::sharedMemoryWindow()
{
    M4MemoryMapper mapper;
    QVERIFY(mapper.sharedMemPtr);
    // The first and last byte of the window, looked up again by physical address, prove both its
    // start and its full length.
    mapper.sharedMemPtr[0] = 0x5A;
    mapper.sharedMemPtr[M4MemoryMapper::kSharedMemSize - 1] = 0x3C;
    const auto memory = sim->physicalMemory();
    QCOMPARE(memory->peekBytes(M4MemoryMapper::kSharedMemAddress, 1), QByteArray("\x5A"));
    QCOMPARE(memory->peekBytes(M4MemoryMapper::kSharedMemAddress + M4MemoryMapper::kSharedMemSize - 1, 1),
             QByteArray("\x3C"));
}

void tst_M4Flasher::sharedMemoryWithoutDevice()
{
    sim->physicalMemory()->setUnavailable(true);
    M4MemoryMapper mapper;
    // Without the device the pointer stays null, so users of the mapper have to test it before
    // access.
    QVERIFY(!mapper.sharedMemPtr);
}

ORVANE_TEST_GUILESS_MAIN(tst_M4Flasher)
#include "tst_M4Flasher.moc"
