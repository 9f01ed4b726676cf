/*
 * Flashes simulated MachXO2 configuration memory over a simulated I2C bus and checks the commands
 * sent, the resulting flash contents and the handling of errors. A test saves a design as a JEDEC
 * file, gives its path to the programmer and turns the bus log into short tokens to compare.
 * Programmer and device share one simulated clock, so erase times and time-outs of many seconds
 * pass without real waiting and can be checked to the millisecond. Faults are set on the device or
 * the bus before the programmer is used.
 */
#include "Linux/drivers/deviceDrivers/FpgaProgrammer.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimMachXO2ConfigPort.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/JedecFile.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr quint8 kProgrammerBus = 2;
constexpr quint8 kConfigAddress = 8;
constexpr int kCfgPages = 575; // MachXO2-256
constexpr int kUfmPages = 8;

// Gives 16 different bytes 0x11 apart, so shifted or swapped bytes show up. Values wrap at 256:
// page(0x10) starts 10, 21, 32 and ends with 0F.
QByteArray page(quint8 seed)
{
    QByteArray bytes(16, '\0');
    for (int i = 0; i < 16; ++i)
        bytes[i] = char(seed + i * 17);
    return bytes;
}

// One token per transaction: written bytes in hex, ">" and the bytes read.
// Busy polls read as "busy" or "ready", and a run of busy polls as one.
QStringList commandStream(const QVector<SimI2cTransaction>& log)
{
    // Writing F0000000 and reading 80 becomes "busy". Merging a run of these makes the stream
    // independent of how many polls a wait took. A transaction that failed gets " NAK" added, so
    // it never equals the plain token and isn't merged.
    QStringList tokens;
    for (const SimI2cTransaction& transaction : log) {
        QStringList parts;
        for (const SimI2cMessageRecord& message : transaction.messages)
            parts << (message.read ? ">" : "") + QString::fromLatin1(message.data.toHex().toUpper());
        QString token = parts.join(QLatin1Char(' '));
        if (token == "F0000000 >80")
            token = "busy";
        else if (token == "F0000000 >00")
            token = "ready";
        else if (token == ">FF")
            token = "probe";
        if (!transaction.ok)
            token += " NAK";
        if (token != "busy" || tokens.isEmpty() || tokens.last() != "busy")
            tokens << token;
    }
    return tokens;
}

QStringList pageCommands(const QString& select, int pageNum, const QByteArray& bytes, bool ufm)
{
    // The page number is four hex digits after the memory selector: UFM page 1 gives
    // B400000040000001. The address is sent again after programming so that the read-back starts
    // at the same page.
    const QString address = "B4000000" + select + "00" + QStringLiteral("%1").arg(pageNum, 4, 16, QLatin1Char('0')).toUpper();
    const QString data = QString::fromLatin1(bytes.toHex().toUpper());
    return {"ready", address, (ufm ? "C9000001" : "70000001") + data, address,
            (ufm ? "CA000001 >" : "73000001 >") + data};
}
}

class tst_FpgaProgrammer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandStreamOfARun();
    void designWithoutUfmStillFinishes();
    void eraseTime_data();
    void eraseTime();
    void ignoredErase_data();
    void ignoredErase();
    void stuckBusy();
    void readBack_data();
    void readBack();
    void absentDevice();
    void badFileSendsNothing();
    void busyReadErrorsEndTheWait();
    void quietTimeCarriesToTheNextProgrammer();

private:
    QString saveJedec(const JedecFile& jed);
    int count(const QString& token) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<SimPlatformFactory> sim;
    // Shared by the device and each programmer: when the programmer sleeps, the device's erase
    // moves on. With separate clocks a busy wait would never see the erase finish.
    std::shared_ptr<SimClock> clock;
    std::shared_ptr<SimMachXO2ConfigPort> port;
};

void tst_FpgaProgrammer::initTestCase()
{
    // One line per page would bury the failures.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_FpgaProgrammer::init()
{
    dir = std::make_unique<QTemporaryDir>();
    sim = std::make_shared<SimPlatformFactory>();
    clock = std::make_shared<SimClock>();
    port = std::make_shared<SimMachXO2ConfigPort>(clock, kCfgPages, kUfmPages);
    sim->i2cBus(kProgrammerBus)->addDevice(kConfigAddress, port);
    // The streams read here hold a whole run, a busy wait polled to its
    // time-out (one poll a millisecond) included.
    sim->i2cBus(kProgrammerBus)->setLogKept(2 * FpgaProgrammer::kBusyTimeoutMs);
    PlatformFactory::set(sim);
}

void tst_FpgaProgrammer::cleanup()
{
    PlatformFactory::set(nullptr);
}

QString tst_FpgaProgrammer::saveJedec(const JedecFile& jed)
{
    const QString path = dir->filePath("design.jed");
    return jed.save(path) ? path : QString();
}

// Counts whole tokens, so a command that wasn't acknowledged is left out.
int tst_FpgaProgrammer::count(const QString& token) const
{
    return commandStream(sim->i2cBus(kProgrammerBus)->log()).count(token);
}

void tst_FpgaProgrammer::commandStreamOfARun()
{
    JedecFile jed("LCMXO2-256ZE-1TG100C", kCfgPages);
    jed.cfg[0] = page(0x10);
    jed.cfg[3] = page(0x30);
    // UFM page 0 is all zeros. Like the CFG pages left untouched, it is expected to cause no
    // commands, since the erase already leaves it in that state.
    jed.ufm = {QByteArray(16, '\0'), page(0x50)};
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    QCOMPARE(programmer.flashFPGA(saveJedec(jed)), ErrorCodeString());

    QStringList expected{"probe", "FFFFFFFF", "ready", "C60800", "0E040000", "busy", "ready"};
    expected << pageCommands("00", 0, jed.cfg[0], false) << pageCommands("00", 3, jed.cfg[3], false);
    // UFM is erased only after the CFG pages have been written and read back.
    expected << "0E080000" << "busy" << "ready";
    expected << pageCommands("40", 1, jed.ufm[1], true);
    expected << "5E000000" << "790000" << "ready";
    QCOMPARE(commandStream(sim->i2cBus(kProgrammerBus)->log()), expected);

    // Compares the whole memory, including the pages that were skipped.
    QCOMPARE(port->cfgFlash(), jed.cfg.toList().join());
    QCOMPARE(port->ufmFlash().left(32), jed.ufm[0] + jed.ufm[1]);
    QVERIFY(port->isDone());
    QVERIFY(!port->isOffline());
    QCOMPARE(port->refreshCount(), 1);
}

void tst_FpgaProgrammer::designWithoutUfmStillFinishes()
{
    JedecFile jed("LCMXO2-256ZE", kCfgPages);
    jed.cfg[1] = page(0x01);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    QCOMPARE(programmer.flashFPGA(saveJedec(jed)), ErrorCodeString());
    const QStringList stream = commandStream(sim->i2cBus(kProgrammerBus)->log());
    // The UFM erase still takes place without UFM data, followed directly by the done and refresh
    // commands.
    QCOMPARE(stream.mid(stream.indexOf("0E080000")), (QStringList{"0E080000", "busy", "ready", "5E000000", "790000", "ready"}));
    QCOMPARE(port->refreshCount(), 1);
}

void tst_FpgaProgrammer::eraseTime_data()
{
    QTest::addColumn<int>("eraseMs");
    QTest::addColumn<int>("erases");
    QTest::addColumn<QString>("message");
    // 100 ms is the shortest busy time accepted as a real erase. At 99 ms the erase counts as not
    // done and is repeated until the attempts run out.
    QTest::newRow("busy long enough") << 100 << 1 << QString();
    QTest::newRow("seconds") << 6000 << 1 << QString();
    QTest::newRow("finished too soon") << 99 << FpgaProgrammer::kMaxEraseAttempts << "Clear CFG did not take effect";
}

void tst_FpgaProgrammer::eraseTime()
{
    QFETCH(int, eraseMs);
    QFETCH(int, erases);
    QFETCH(QString, message);
    port->setEraseTimes(eraseMs, 500);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    // The design has no page data, so the run consists of little more than the erases under test.
    const ErrorCodeString result = programmer.flashFPGA(saveJedec(JedecFile("LCMXO2-256ZE", kCfgPages)));
    QCOMPARE(result, message.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_INTERNAL, message));
    QCOMPARE(count("0E040000"), erases);
}

void tst_FpgaProgrammer::ignoredErase_data()
{
    QTest::addColumn<int>("ignored");
    QTest::addColumn<int>("erases");
    QTest::addColumn<int>("code");
    // Two ignored erases and one that works make three commands. In the next row -1 means the
    // device ignores them without end.
    QTest::newRow("twice, then erases") << 2 << 3 << 0;
    QTest::newRow("never erases") << -1 << FpgaProgrammer::kMaxEraseAttempts << int(ERR_INTERNAL);
}

void tst_FpgaProgrammer::ignoredErase()
{
    QFETCH(int, ignored);
    QFETCH(int, erases);
    QFETCH(int, code);
    port->setFault(SimMachXO2Fault::EraseIgnored, ignored);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    QCOMPARE(programmer.flashFPGA(saveJedec(JedecFile("LCMXO2-256ZE", kCfgPages))).errorCode, code);
    QCOMPARE(count("0E040000"), erases);
}

void tst_FpgaProgrammer::stuckBusy()
{
    port->setFault(SimMachXO2Fault::StuckBusy);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    const ErrorCodeString result = programmer.flashFPGA(saveJedec(JedecFile("LCMXO2-256ZE", kCfgPages)));
    QCOMPARE(result, ErrorCodeString(ERR_INTERNAL, "Busy flag timed out"));
    // The clock starts at 0, so this is the whole time spent: the wait ends exactly at the limit.
    QCOMPARE(clock->nowMs(), qint64(FpgaProgrammer::kBusyTimeoutMs));
    // Nothing follows the first wait, so a stuck device receives neither the enable nor an erase
    // command.
    QCOMPARE(commandStream(sim->i2cBus(kProgrammerBus)->log()), (QStringList{"probe", "FFFFFFFF", "busy"}));
}

void tst_FpgaProgrammer::readBack_data()
{
    QTest::addColumn<bool>("ufm");
    QTest::addColumn<int>("badReads");
    QTest::addColumn<QString>("message");
    QTest::newRow("CFG right on the fifth") << false << 4 << QString();
    QTest::newRow("CFG wrong five times") << false << 5 << "Read back CFG bytes do not match flashed bytes";
    QTest::newRow("UFM right on the second") << true << 1 << QString();
    QTest::newRow("UFM wrong five times") << true << 5 << "Read back UFM bytes do not match flashed bytes";
}

void tst_FpgaProgrammer::readBack()
{
    QFETCH(bool, ufm);
    QFETCH(int, badReads);
    QFETCH(QString, message);
    JedecFile jed("LCMXO2-256ZE", kCfgPages);
    if (ufm)
        jed.ufm = {page(0x77)};
    else
        jed.cfg[0] = page(0x77);
    port->setFault(SimMachXO2Fault::BadReadback, badReads);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    const ErrorCodeString result = programmer.flashFPGA(saveJedec(jed));
    QCOMPARE(result, message.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_INTERNAL, message));
    // Each attempt programs the page again, not just reads it again, so counting this token counts
    // the attempts.
    const QString program = (ufm ? "C9000001" : "70000001") + QString::fromLatin1(page(0x77).toHex().toUpper());
    // One bad read needs two attempts. Five bad reads would need six, which the limit cuts off,
    // and the run fails.
    QCOMPARE(count(program), qMin(badReads + 1, FpgaProgrammer::kPageAttempts));
    // After a failed page the done bit must stay clear, so that a half-written design isn't marked
    // as complete.
    QCOMPARE(port->isDone(), message.isEmpty());
}

void tst_FpgaProgrammer::absentDevice()
{
    // init() has already attached the device, so it is taken away here; the run must end at the
    // probe.
    sim->i2cBus(kProgrammerBus)->removeDevice(kConfigAddress);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    const ErrorCodeString result = programmer.flashFPGA(saveJedec(JedecFile("LCMXO2-256ZE", kCfgPages)));
    QCOMPARE(result, ErrorCodeString(ERR_I2C_IO, "I2C IO error"));
    // The probe and its one retry on a reopened bus.
    QCOMPARE(sim->i2cBus(kProgrammerBus)->log().size(), 2);
}

void tst_FpgaProgrammer::badFileSendsNothing()
{
    // The file is checked before the bus is touched: even a probe would leave an entry in the log.
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    QCOMPARE(programmer.flashFPGA(dir->filePath("missing.jed")),
             ErrorCodeString(ERR_BAD_DATA, "JEDEC file does not exist"));
    QVERIFY(sim->i2cBus(kProgrammerBus)->log().isEmpty());
}

void tst_FpgaProgrammer::busyReadErrorsEndTheWait()
{
    sim->i2cBus(kProgrammerBus)->setFault(kConfigAddress, SimI2cFault::NoAck);
    FpgaProgrammer programmer(kProgrammerBus, kConfigAddress, clock);
    qint32 slept = -1;
    QCOMPARE(programmer.waitBusyFlag(1000, &slept), ErrorCodeString(ERR_I2C_IO, "I2C IO error"));
    // Ten reads, each tried twice, one millisecond apart.
    QCOMPARE(sim->i2cBus(kProgrammerBus)->log().size(), 20);
    // Ten reads have nine gaps of 1 ms between them. The wait ends on the errors, long before its
    // limit of 1000 ms.
    QCOMPARE(clock->nowMs(), qint64(9));
}

void tst_FpgaProgrammer::quietTimeCarriesToTheNextProgrammer()
{
    {
        // The inner scope destroys this programmer, so the quiet time after a refresh has to be
        // remembered outside the object.
        FpgaProgrammer first(kProgrammerBus, kConfigAddress, clock);
        QCOMPARE(first.refreshFPGA(), ErrorCodeString());
    }
    clock->advance(1);
    FpgaProgrammer second(kProgrammerBus, kConfigAddress, clock);
    QCOMPARE(second.noopCommand(), ErrorCodeString());
    // The test moved the clock by only 1 ms; the rest was slept by the programmers. The second
    // command finds the quiet time over and adds no delay.
    QCOMPARE(clock->nowMs(), qint64(4));
    QCOMPARE(second.noopCommand(), ErrorCodeString());
    QCOMPARE(clock->nowMs(), qint64(4));
}

ORVANE_TEST_GUILESS_MAIN(tst_FpgaProgrammer)
#include "tst_FpgaProgrammer.moc"
