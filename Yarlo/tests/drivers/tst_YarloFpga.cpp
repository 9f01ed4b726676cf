/*
 * Exercises the FPGA driver against a simulated device on a simulated I2C bus. The tests look from
 * two sides: the bus log shows which bytes the driver sent, and the model shows the state they
 * produced. Much of it concerns the control register, whose last value the driver keeps in a
 * shadow shared by all its instances, so that clock and buzzer changes preserve each other's bits.
 * Because that shadow outlives a driver object, init writes zero to the register before each case.
 */
#include "drivers/deviceDrivers/YarloFpga.h"
#include "helpers/TestRegistry.h"
#include "sim/SimConsoleFpga.h"
#include "Sim/SimGpioLines.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <QLoggingCategory>
#include <QTest>

#include <memory>

class tst_YarloFpga : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void identityOfTheDesign();
    void unknownRevisionIsRefused();
    void masterClock_data();
    void masterClock();
    void badPointsPerCycleWritesNothing();
    void buzzerKeepsTheClock();
    void shadowIsSharedByBothDrivers();
    void i2cFailureIsPassedBack();
    void converterEnableLine();

private:
    // The value of the last write to register 0 seen on the bus; -1 for none.
    int lastControlWrite() const;
    int writesOnBus() const;

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> sim;
    std::shared_ptr<SimConsoleFpga> model;
    std::unique_ptr<YarloFpga> fpga;
};

void tst_YarloFpga::initTestCase()
{
    // Filter rules apply to the whole process, so setting them once silences info messages of the
    // default category for all cases.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_YarloFpga::init()
{
    root = std::make_unique<ScratchRoot>();
    SimGpioLines::create({YarloFpga::resetGpio, YarloFpga::adcEnableGpio});
    sim = std::make_shared<SimPlatformFactory>();
    model = std::make_shared<SimConsoleFpga>();
    // The device has to be on the bus and the factory installed before the first register write
    // below, which goes through both.
    sim->i2cBus(YarloFpga::i2cBus)->addDevice(YarloFpga::i2cAddress, model);
    PlatformFactory::set(sim);
    fpga = std::make_unique<YarloFpga>(std::make_shared<SimClock>());
    // The class-wide shadow starts from a known value in every case.
    QCOMPARE(fpga->writeReg(YarloFpga::controlRegister, 0), ErrorCodeString());
    // Without this the setup write would count as traffic, and lastControlWrite would give 0
    // instead of -1 for a silent bus.
    sim->i2cBus(YarloFpga::i2cBus)->clearLog();
}

void tst_YarloFpga::cleanup()
{
    // The driver goes first, while the platform it was built on is still installed.
    fpga.reset();
    PlatformFactory::set(nullptr);
    root.reset();
}

int tst_YarloFpga::lastControlWrite() const
{
    int value = -1;
    for (const SimI2cTransaction& t : sim->i2cBus(YarloFpga::i2cBus)->log()) {
        const QByteArray& data = t.messages.first().data;
        // A control write is a three-byte message starting 01 00, with the value last: 01 00 98
        // yields 0x98. Later matches overwrite earlier ones. The quint8 cast matters where char is
        // signed, as 0x98 would otherwise become -104.
        if (!t.messages.first().read && data.size() == 3 && data.at(0) == 0x01 && data.at(1) == 0)
            value = quint8(data.at(2));
    }
    return value;
}

int tst_YarloFpga::writesOnBus() const
{
    // Counts every logged transaction, reads included, so zero means no traffic at all.
    return sim->i2cBus(YarloFpga::i2cBus)->log().size();
}

void tst_YarloFpga::identityOfTheDesign()
{
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString());
    QCOMPARE(fpga->getFpgaVersion().toString(), QString("1.3.4Q"));
    QCOMPARE(fpga->getFpgaName(), QString("QM58VD"));
    QVERIFY(fpga->isEnabled());
}

void tst_YarloFpga::unknownRevisionIsRefused()
{
    // Changing this one value turns the 1.3.4Q of the identity test into a revision the driver
    // must reject and name in its error.
    model->setReadable(1, 2); // 1.2.4Q
    const ErrorCodeString result = fpga->verifyAndResetFpga();
    QCOMPARE(result.errorCode, qint32(ERR_INTERNAL));
    QVERIFY(result.errorString.contains("1.2.4Q"));
    QVERIFY(!fpga->isEnabled());
}

void tst_YarloFpga::masterClock_data()
{
    QTest::addColumn<int>("shadow");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("written");
    QTest::addColumn<double>("sampleRate");

    // The new value is the shadow with bits 2 to 6 replaced: 0xFF & 0x83 = 0x83, and 60 Hz with
    // 256 points adds nothing. 50 Hz adds 0x18 and 512 points add 0x04. The sample rate is nominal
    // frequency times points, here 60 * 256 = 15360.
    QTest::newRow("60 Hz 256 keeps bits 0, 1, 7") << 0xFF << 60.0 << 256 << 0x83 << 15360.0;
    QTest::newRow("50 Hz 512 from zero") << 0x00 << 50.0 << 512 << 0x1C << 25600.0;
    QTest::newRow("50 Hz 256") << 0x00 << 50.0 << 256 << 0x18 << 12800.0;
    QTest::newRow("60 Hz 512") << 0x00 << 60.0 << 512 << 0x04 << 30720.0;
    // The rate follows the nominal 50 Hz, 50 * 256 = 12800, and not the measured 55 * 256 = 14080.
    QTest::newRow("55 Hz is a 50 Hz line") << 0x00 << 55.0 << 256 << 0x18 << 12800.0;
    // Starting from 0x1C shows that old clock bits are cleared and not merely added to.
    QTest::newRow("55.1 Hz is a 60 Hz line") << 0x1C << 55.1 << 256 << 0x00 << 15360.0;
}

void tst_YarloFpga::masterClock()
{
    QFETCH(int, shadow);
    QFETCH(double, frequency);
    QFETCH(int, points);
    QFETCH(int, written);
    QFETCH(double, sampleRate);

    // This write is logged too, but in each row the shadow differs from the expected value, so a
    // setMclk that wrote nothing would be noticed.
    QCOMPARE(fpga->writeReg(YarloFpga::controlRegister, quint8(shadow)), ErrorCodeString());
    // The decimation asked for is ignored: the converters always use 256.
    QCOMPARE(fpga->setMclk(frequency, points, YarloFpga::dec_64), ErrorCodeString());
    QCOMPARE(lastControlWrite(), written);
    QCOMPARE(model->converterSampleRate(), sampleRate);
}

void tst_YarloFpga::badPointsPerCycleWritesNothing()
{
    const ErrorCodeString result = fpga->setMclk(60, 128, YarloFpga::dec_256);
    QCOMPARE(result, ErrorCodeString(ERR_BAD_DATA, "points per cycle must by 256 or 512"));
    QCOMPARE(writesOnBus(), 0);
}

void tst_YarloFpga::buzzerKeepsTheClock()
{
    QCOMPARE(fpga->setMclk(50, 256, YarloFpga::dec_256), ErrorCodeString());
    QCOMPARE(fpga->setBuzzerEnabled(true), ErrorCodeString());
    // The buzzer is bit 7: 0x18 | 0x80 = 0x98. Each beep below flips that bit and leaves the clock
    // bits 0x18 alone.
    QCOMPARE(lastControlWrite(), 0x98);
    QCOMPARE(fpga->beep(), ErrorCodeString());
    QCOMPARE(lastControlWrite(), 0x18);
    QCOMPARE(fpga->beep(), ErrorCodeString());
    QCOMPARE(lastControlWrite(), 0x98);
    QVERIFY(model->buzzerOn());
    QCOMPARE(fpga->setBuzzerEnabled(false), ErrorCodeString());
    QCOMPARE(model->control(), quint8(0x18));
}

void tst_YarloFpga::shadowIsSharedByBothDrivers()
{
    // The core's driver beeps after the engine's driver set the clock.
    YarloFpga engineSide(std::make_shared<SimClock>());
    // This leaves 0x1C in the shared shadow, so the other driver's beep gives 0x1C | 0x80 = 0x9C.
    // With a shadow per object it would send 0x80 and lose the clock setting.
    QCOMPARE(engineSide.setMclk(50, 512, YarloFpga::dec_256), ErrorCodeString());
    QCOMPARE(fpga->beep(), ErrorCodeString());
    QCOMPARE(model->control(), quint8(0x9C));
}

void tst_YarloFpga::i2cFailureIsPassedBack()
{
    QCOMPARE(fpga->setMclk(60, 256, YarloFpga::dec_256), ErrorCodeString());
    // The fault is set after a good write, so the shadow is known to be 0x00; the refused 50 Hz
    // request would have made it 0x18. It stays in force, which is why the beep at the end fails
    // as well.
    sim->i2cBus(YarloFpga::i2cBus)->setFault(YarloFpga::i2cAddress, SimI2cFault::NoAck);
    const ErrorCodeString result = fpga->setMclk(50, 256, YarloFpga::dec_256);
    QCOMPARE(result, ErrorCodeString(ERR_I2C_IO, "Failed to communicate with MB-board FPGA"));
    // A failed write leaves the shadow as the FPGA holds it.
    QCOMPARE(fpga->getWriteOnlyRegs().at(0), quint8(0x00));
    QCOMPARE(fpga->beep().errorCode, qint32(ERR_I2C_IO));
}

void tst_YarloFpga::converterEnableLine()
{
    QCOMPARE(fpga->setAdcsEnabled(true), ErrorCodeString());
    QCOMPARE(root->readFile("/sys/class/gpio/gpio53/direction"), QByteArray("out"));
    QVERIFY(SimGpioLines::isHigh(YarloFpga::adcEnableGpio));
    QCOMPARE(fpga->setAdcsEnabled(false), ErrorCodeString());
    QVERIFY(!SimGpioLines::isHigh(YarloFpga::adcEnableGpio));
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloFpga)
#include "tst_YarloFpga.moc"
