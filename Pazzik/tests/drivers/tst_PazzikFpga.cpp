/*
 * Checks which register values and pin levels the FPGA driver produces for different design
 * revisions, on a simulated I2C bus whose log shows each transfer. The driver keeps class-wide
 * copies of the registers it writes and builds new values on top of them. So most tests begin with
 * startDesign, which sets the simulated design, has the driver verify it and clears the copies and
 * the log. The last two tests use a second thread to show that register accesses and getters
 * respect the class-wide lock over those copies.
 */
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "sim/SimPazzikPeripherals.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>

namespace {
// The FPGA design that stops inside a register read or write of the
// driver until the test lets it go, so the test can look at the lock from
// outside while an access is under way.
class GatedPazzikFpga : public SimPazzikFpga
{
public:
    bool write(const QByteArray& data) override
    {
        // The gate works once per arming: the swap from 1 to 0 lets only the first write stop, and
        // later ones pass straight through. The access waits before the base class sees the data.
        // The test must arm it, start the access on another thread, acquire entered, look at the
        // lock and then release proceed.
        if (armed.testAndSetOrdered(1, 0)) {
            entered.release();
            proceed.acquire();
        }
        return SimPazzikFpga::write(data);
    }

    QAtomicInt armed = 0;
    QSemaphore entered;
    QSemaphore proceed;
};

// The last value written to a register on the bus; -1 for none.
int lastWrite(const SimI2cBusModel& bus, quint8 reg)
{
    int value = -1;
    for (const SimI2cTransaction& t : bus.log()) {
        const QByteArray& data = t.messages.first().data;
        if (!t.messages.first().read && data.size() == 3 && data.at(0) == 0x01 && quint8(data.at(1)) == reg)
            value = quint8(data.at(2));
    }
    return value;
}
}

class tst_PazzikFpga : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void identityOfEachModel_data();
    void identityOfEachModel();
    void wfgFrequency_data();
    void wfgFrequency();
    void masterClock_data();
    void masterClock();
    void badPointsPerCycleWritesNothing();
    void buzzerAndConverterEnable_data();
    void buzzerAndConverterEnable();
    void failedWriteKeepsTheCopy();
    void baseAccessHoldsTheLock();
    void gettersWaitForTheLock();

private:
    void startDesign(const QString& model, const char* revision);
    SimI2cBusModel& bus() { return *sim->i2cBus(PazzikFpga::i2cBus); }

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> sim;
    std::unique_ptr<SimPazzikPeripherals> board;
    std::unique_ptr<PazzikFpga> fpga;
};

void tst_PazzikFpga::initTestCase()
{
    // Silences plain qInfo() output; warnings and errors still appear.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_PazzikFpga::init()
{
    root = std::make_unique<ScratchRoot>();
    sim = std::make_shared<SimPlatformFactory>();
    board = std::make_unique<SimPazzikPeripherals>(*sim);
    // The simulated platform is installed before the driver is built, so that the driver meets the
    // simulated bus and pins from its first access.
    PlatformFactory::set(sim);
    fpga = std::make_unique<PazzikFpga>(std::make_shared<SimClock>());
}

void tst_PazzikFpga::cleanup()
{
    // Taken down in reverse order: the driver goes while its simulated board and platform still
    // exist, and the scratch root goes last. The sim pointer keeps its object until the next
    // init() replaces it.
    fpga.reset();
    board.reset();
    PlatformFactory::set(nullptr);
    root.reset();
}

// Verification reads the identity and clears the class-wide copies.
void tst_PazzikFpga::startDesign(const QString& model, const char* revision)
{
    board->fpga->setDesign(model, Version(revision), 'B');
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString());
    // The verification has its own bus traffic. Without this, lastWrite() could return one of its
    // values and the tests that expect an empty log would fail.
    bus().clearLog();
}

void tst_PazzikFpga::identityOfEachModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("image");
    // The expected name is the revision's last letter, then Lud and the model's digit: 2.0.0P on
    // Ludran3 gives PLud3. The image path depends on the model alone.
    QTest::newRow("Ludran3 2.0.0P") << "Ludran3" << "2.0.0P" << "PLud3" << ":/Pazzik_FPGA/Ludran3/Pazzik_Ludran3.jed";
    QTest::newRow("Ludran1 1.3.2S") << "Ludran1" << "1.3.2S" << "SLud1" << ":/Pazzik_FPGA/Ludran1/Pazzik_Ludran1.jed";
    QTest::newRow("Ludran4 2.0.0F") << "Ludran4" << "2.0.0F" << "FLud4" << ":/Pazzik_FPGA/Ludran4/Pazzik_Ludran4.jed";
    QTest::newRow("Ludran2 1.3.4Q") << "Ludran2" << "1.3.4Q" << "QLud2" << ":/Pazzik_FPGA/Ludran2/Pazzik_Ludran2.jed";
}

void tst_PazzikFpga::identityOfEachModel()
{
    QFETCH(QString, model);
    QFETCH(QString, revision);
    QFETCH(QString, field);
    QFETCH(QString, image);
    startDesign(model, qPrintable(revision));
    QCOMPARE(fpga->getFpgaVersion().toString(), revision);
    QCOMPARE(fpga->getFpgaName(), field);
    QCOMPARE(fpga->getModelName(), model);
    QCOMPARE(fpga->getFpgaNameRev(), QString("B"));
    QCOMPARE(fpga->getJedFilePath(), image);
    QVERIFY(!fpga->needsFlashUpdate());
}

void tst_PazzikFpga::wfgFrequency_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("reg6");
    QTest::addColumn<int>("reg7");
    QTest::addColumn<int>("reg8");  // -1: not written
    QTest::addColumn<bool>("pin56");
    // Registers 6 and 7 hold the low and high byte of a 16-bit divider. With 512 points these rows
    // fit 307200 / frequency: 307200 / 60 = 5120 = 0x1400, and 307200 / 50 = 6144 = 0x1800.
    // Register 8 becomes 0x80 | 0x01 = 0x81.
    QTest::newRow("2.0.0P 60 Hz") << "2.0.0P" << 60.0 << 0x00 << 0x14 << 0x81 << false;
    QTest::newRow("2.0.0P 50 Hz") << "2.0.0P" << 50.0 << 0x00 << 0x18 << 0x81 << false;
    // This older revision has its line sync on a GPIO pin, so register 8 must not be written at
    // all.
    QTest::newRow("1.3.4P 60 Hz on the pin") << "1.3.4P" << 60.0 << 0x00 << 0x14 << -1 << true;
    // 153600 wraps to 22528 = 0x5800.
    QTest::newRow("2 Hz wraps") << "2.0.0P" << 2.0 << 0x00 << 0x58 << 0x81 << false;
}

void tst_PazzikFpga::wfgFrequency()
{
    QFETCH(QString, revision);
    QFETCH(double, frequency);
    QFETCH(int, reg6);
    QFETCH(int, reg7);
    QFETCH(int, reg8);
    QFETCH(bool, pin56);
    startDesign("Ludran3", qPrintable(revision));
    // Register 8 from its copy: the line sync bit is set on top of it.
    QCOMPARE(fpga->writeReg(8, 0x80), ErrorCodeString());
    bus().clearLog();

    QCOMPARE(fpga->setWfgFrequency(frequency, 512, true), ErrorCodeString());
    QCOMPARE(lastWrite(bus(), 6), reg6);
    QCOMPARE(lastWrite(bus(), 7), reg7);
    QCOMPARE(lastWrite(bus(), 8), reg8);
    QCOMPARE(SimGpioLines::isHigh(PazzikFpga::lineSyncGpio), pin56);
}

void tst_PazzikFpga::masterClock_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("copy");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("written");
    // Starting from 0xFF shows which bits survive. 0x93 keeps bits 7, 4, 1 and 0 and clears the
    // clock settings. On 1.3.4P bit 4 is the line frequency bit and not the converter enable, so
    // 60 Hz clears it too and 0x83 remains.
    QTest::newRow("2.0.0P keeps the enable") << "2.0.0P" << 0xFF << 60.0 << 256 << 0x93;
    QTest::newRow("1.3.4P keeps the buzzer") << "1.3.4P" << 0xFF << 60.0 << 256 << 0x83;
    // Starting from 0 shows which bits are set: 0x08 for 50 Hz, 0x04 for 512 points, and on 1.3.x
    // also 0x10 for the line frequency. Together they make 0x1C; with 256 points it is 0x18, and
    // without the line bit 0x0C.
    QTest::newRow("1.3.2S 50 Hz 512") << "1.3.2S" << 0x00 << 50.0 << 512 << 0x1C;
    QTest::newRow("1.3.2S 55 Hz is 50 Hz") << "1.3.2S" << 0x00 << 55.0 << 256 << 0x18;
    QTest::newRow("2.0.0F no line bit") << "2.0.0F" << 0x00 << 50.0 << 512 << 0x0C;
}

void tst_PazzikFpga::masterClock()
{
    QFETCH(QString, revision);
    QFETCH(int, copy);
    QFETCH(double, frequency);
    QFETCH(int, points);
    QFETCH(int, written);
    startDesign("Ludran2", qPrintable(revision));
    QCOMPARE(fpga->writeReg(0, quint8(copy)), ErrorCodeString());
    QCOMPARE(fpga->setMclk(frequency, points, PazzikFpga::dec_64), ErrorCodeString());
    QCOMPARE(lastWrite(bus(), 0), written);
}

void tst_PazzikFpga::badPointsPerCycleWritesNothing()
{
    startDesign("Ludran2", "2.0.0P");
    QCOMPARE(fpga->setMclk(60, 1024, PazzikFpga::dec_256),
             ErrorCodeString(ERR_BAD_DATA, "points per cycle must by 256 or 512"));
    // The log has to be empty, not just free of register 0 writes: arguments are checked before
    // the bus is touched. The same holds below for a frequency of 0, which can't serve as a
    // divisor.
    QCOMPARE(bus().log().size(), 0);
    QCOMPARE(fpga->setWfgFrequency(0, 512, true).errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(bus().log().size(), 0);
}

void tst_PazzikFpga::buzzerAndConverterEnable_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<int>("buzzerReg");
    QTest::addColumn<int>("buzzerValue");
    QTest::addColumn<int>("enableReg0"); // -1: the converters are enabled on the pin
    QTest::newRow("2.0.0F registers") << "2.0.0F" << 9 << 0x01 << 0x10;
    QTest::newRow("1.3.4Q register 0 and the pin") << "1.3.4Q" << 0 << 0x80 << -1;
}

void tst_PazzikFpga::buzzerAndConverterEnable()
{
    QFETCH(QString, revision);
    QFETCH(int, buzzerReg);
    QFETCH(int, buzzerValue);
    QFETCH(int, enableReg0);
    startDesign("Ludran3", qPrintable(revision));
    QCOMPARE(fpga->setBuzzerEnabled(true), ErrorCodeString());
    QCOMPARE(lastWrite(bus(), quint8(buzzerReg)), buzzerValue);
    bus().clearLog();
    QCOMPARE(fpga->setAdcsEnabled(true), ErrorCodeString());
    // On 2.0.0F the enable is bit 0x10 of register 0. On 1.3.4Q the pin does the work, and since
    // the log was cleared after the buzzer call, lastWrite() must give -1.
    QCOMPARE(lastWrite(bus(), 0), enableReg0 < 0 ? -1 : (enableReg0 | (buzzerReg == 0 ? buzzerValue : 0)));
    QCOMPARE(SimGpioLines::isHigh(PazzikFpga::adcEnableGpio), enableReg0 < 0);
}

void tst_PazzikFpga::failedWriteKeepsTheCopy()
{
    startDesign("Ludran3", "2.0.0P");
    QCOMPARE(fpga->setMclk(60, 256, PazzikFpga::dec_256), ErrorCodeString());
    bus().setFault(PazzikFpga::i2cAddress, SimI2cFault::NoAck);
    QCOMPARE(fpga->setBuzzerEnabled(true), ErrorCodeString(ERR_I2C_IO, "Failed to communicate with MB-board FPGA"));
    // The copy of register 9 may change only once the chip has taken the value. If it held 0x01
    // now, the next read-modify-write would build on a state the chip never had.
    QCOMPARE(fpga->getWriteOnlyRegs().at(9), quint8(0));
    QCOMPARE(fpga->setWfgFrequency(60, 512, true).errorCode, qint32(ERR_I2C_IO));
    QCOMPARE(fpga->getWriteOnlyRegs().at(6), quint8(0));
}

// The copies are class-wide and three threads own drivers: a register
// write of the base must hold the class-wide lock for its whole transfer,
// else another thread's read-modify-write reads a copy about to change.
void tst_PazzikFpga::baseAccessHoldsTheLock()
{
    auto gated = std::make_shared<GatedPazzikFpga>();
    // The gated design takes over the FPGA's address. It is not armed yet, so the verification
    // below runs through without stopping.
    bus().addDevice(PazzikFpga::i2cAddress, gated);
    PazzikFpga engineSide(std::make_shared<SimClock>());
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString());

    gated->armed = 1;
    // The access needs its own thread because it will block in the gate. Once entered is acquired,
    // the transfer is known to be under way, and tryLock() from this thread tells whether the
    // driver holds the lock.
    auto write = std::async(std::launch::async, [&] { return engineSide.writeBitInReg(0, 1, true); });
    gated->entered.acquire();
    const bool lockFree = PazzikFpga::fpgaLock().tryLock();
    if (lockFree)
        PazzikFpga::fpgaLock().unlock();
    // The gate is opened before any check. A failing check returns at once, and the destructor of
    // the std::async future would then wait forever for a thread still stuck in the gate.
    gated->proceed.release();
    QCOMPARE(write.get(), ErrorCodeString());
    QVERIFY2(!lockFree, "the base wrote a register without the FPGA lock");

    gated->armed = 1;
    // A register read stops in the same gate, as it first writes the register number to the chip.
    auto read = std::async(std::launch::async, [&] { return engineSide.readReg(3); });
    gated->entered.acquire();
    const bool readLockFree = PazzikFpga::fpgaLock().tryLock();
    if (readLockFree)
        PazzikFpga::fpgaLock().unlock();
    gated->proceed.release();
    QCOMPARE(read.get(), ErrorCodeString());
    QVERIFY2(!readLockFree, "the base read a register without the FPGA lock");
}

// A getter reads the copies the base fills: it waits while a register
// access of another thread holds the lock.
void tst_PazzikFpga::gettersWaitForTheLock()
{
    startDesign("Ludran3", "2.0.0P");
    PazzikFpga::fpgaLock().lock();
    auto version = std::async(std::launch::async, [&] { return fpga->getFpgaVersion().toString(); });
    auto name = std::async(std::launch::async, [&] { return fpga->getFpgaName(); });
    const bool versionWaited = version.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
    // No further wait is needed: this getter has already had the 100 ms spent on the first one.
    const bool nameWaited = name.wait_for(std::chrono::milliseconds(0)) == std::future_status::timeout;
    // Unlocked before the checks, since a failing check would leave the function with the lock
    // held and both futures waiting for their threads. After this the getters must finish with the
    // right values.
    PazzikFpga::fpgaLock().unlock();
    QVERIFY(versionWaited);
    QVERIFY(nameWaited);
    QCOMPARE(version.get(), QString("2.0.0P"));
    QCOMPARE(name.get(), QString("PLud3"));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikFpga)
#include "tst_PazzikFpga.moc"
