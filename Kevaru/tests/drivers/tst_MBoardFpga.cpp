/*
 * Checks the main board's FPGA driver on a simulated board: the register writes of each request,
 * recovery from a bus failure, the identity read from the device and the built-in design images.
 * init() prepares a fresh board and clears both shadow register sets, so every expected write
 * starts from zero. The traffic rows run a "before" step, clear the record and compare only what
 * the action wrote.
 */
#include "drivers/CtBoardFpga.h"
#include "helpers/TestRegistry.h"
#include "drivers/MBoardFpga.h"
#include "helpers/BoardFixture.h"
#include "Linux/drivers/deviceDrivers/JedecReader.h"

#include <QTest>

#include <functional>

using MBoardAction = std::function<void(MBoardFpga&)>;
// Lets the callable be a QTest data column.
Q_DECLARE_METATYPE(MBoardAction)

class tst_MBoardFpga : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registerTraffic_data();
    void registerTraffic();
    void interruptedModeChangeIsCompleted();
    void identity_data();
    void identity();
    void designImagesAreBuiltIn();

private:
    std::unique_ptr<BoardFixture> fixture;
};

void tst_MBoardFpga::init()
{
    fixture = std::make_unique<BoardFixture>(MBoardFpga::bus, Version(1, 2, 2, 'r'), "ZVMB");
    MBoardFpga fpga;
    fpga.getWriteOnlyRegs().fill(0);
    // The identity registers are cleared as well, so a name or version seen by an earlier test
    // cannot pass for this board's.
    fpga.getReadOnlyRegs().fill(0);
}

void tst_MBoardFpga::cleanup()
{
    fixture.reset();
}

void tst_MBoardFpga::registerTraffic_data()
{
    QTest::addColumn<MBoardAction>("before");
    QTest::addColumn<MBoardAction>("action");
    QTest::addColumn<QStringList>("writes");
    const MBoardAction nothing = [](MBoardFpga&) {};
    QTest::newRow("pulse-in divider high then low")
        << nothing << MBoardAction([](MBoardFpga& f) { f.setFastPulseInDivider(0x1234); }) << QStringList{"2=12", "3=34"};
    // A beep flips bit 2 of register 0, so the second one restores it.
    QTest::newRow("two beeps leave the buzzer as it was")
        << nothing << MBoardAction([](MBoardFpga& f) { f.beep(); f.beep(); }) << QStringList{"0=04", "0=00"};
    // The beep has already left the bit at 1. Enabling sets it rather than flipping it, and the
    // write is sent even though the value is unchanged.
    QTest::newRow("buzzer on whatever it was")
        << MBoardAction([](MBoardFpga& f) { f.beep(); }) << MBoardAction([](MBoardFpga& f) { f.setBuzzerEnabled(true); })
        << QStringList{"0=04"};
    // Register 7 holds the lowest byte, the only one that differs. The first call left the toggle
    // bit 0x02 high, so this one flips it to 00.
    QTest::newRow("only the changed increment byte, then the toggle")
        << MBoardAction([](MBoardFpga& f) { f.setStdOutIncRate(0x01020300); })
        << MBoardAction([](MBoardFpga& f) { f.setStdOutIncRate(0x01020304); }) << QStringList{"7=04", "0=00"};
    // 01 is the mode bit alone; the four writes after it flip bit 1 and end where they began.
    QTest::newRow("entering fast mode from a zero increment toggles four times")
        << nothing << MBoardAction([](MBoardFpga& f) { f.setStdOutMode(true); })
        << QStringList{"0=01", "0=03", "0=01", "0=03", "0=01"};
    QTest::newRow("fast mode twice: no traffic the second time")
        << MBoardAction([](MBoardFpga& f) { f.setStdOutMode(true); })
        << MBoardAction([](MBoardFpga& f) { f.setStdOutMode(true); }) << QStringList{};
    // The mode bit goes first, leaving 02, and bit 1 is cleared by a second write.
    QTest::newRow("leaving fast mode clears the manual bit")
        << MBoardAction([](MBoardFpga& f) { f.setStdOutMode(true); f.setStdOutValManual(false); })
        << MBoardAction([](MBoardFpga& f) { f.setStdOutMode(false); }) << QStringList{"0=02", "0=00"};
    // The start bit 0x08 is added to the enable bit 0x10, giving 18.
    QTest::newRow("converters: divider, enable, start")
        << nothing
        << MBoardAction([](MBoardFpga& f) { f.setMClkDivider(4); f.setAdcsEnabled(true); f.setAdcStartCmd(true); })
        << QStringList{"1=04", "0=10", "0=18"};
}

void tst_MBoardFpga::registerTraffic()
{
    QFETCH(MBoardAction, before);
    QFETCH(MBoardAction, action);
    QFETCH(QStringList, writes);
    MBoardFpga fpga;
    before(fpga);
    fixture->board->clearWrites();
    action(fpga);
    QCOMPARE(fixture->writes(), writes);
}

// A bus failure after the mode bit was accepted: the shadow shows fast mode,
// and the next request finishes the entry instead of answering success.
void tst_MBoardFpga::interruptedModeChangeIsCompleted()
{
    MBoardFpga fpga;
    // The first write, the mode bit, passes; the first toggle fails.
    fixture->flaky->failFromWrite = 2;
    QCOMPARE(fpga.setStdOutMode(true).errorCode, qint32(ERR_I2C_IO));
    QVERIFY(fpga.isStdOutFastPulseMode());
    fixture->flaky->failFromWrite = 0;
    fixture->board->clearWrites();
    QCOMPARE(fpga.setStdOutMode(true), ErrorCodeString());
    // The whole entry is repeated, mode bit included. The mode bit in the shadow alone therefore
    // cannot be the test for "already in fast mode".
    QCOMPARE(fixture->writes(), (QStringList{"0=01", "0=03", "0=01", "0=03", "0=01"}));
    fixture->board->clearWrites();
    QCOMPARE(fpga.setStdOutMode(true), ErrorCodeString());
    QVERIFY(fixture->writes().isEmpty());
}

void tst_MBoardFpga::identity_data()
{
    QTest::addColumn<QByteArray>("readable");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("verify");
    QTest::newRow("1.2.2r") << QByteArray("\x01\x02\x02rZVMB", 8) << "ZVMB" << 0;
    // The explicit length is needed because the literal contains zero bytes, at which a plain C
    // string would end. Bytes 3, 4, 5 and 7 give S, V, M and B; the x at 6 is skipped.
    QTest::newRow("first image, name from 3, 4, 5 and 7") << QByteArray("\x01\x00\x00SVMxB", 8) << "SVMB" << 3;
    QTest::newRow("unknown revision") << QByteArray("\x01\x03\x00rZVMB", 8) << "ZVMB" << 3;
}

void tst_MBoardFpga::identity()
{
    QFETCH(QByteArray, readable);
    QFETCH(QString, name);
    QFETCH(int, verify);
    // Replaces the identity that init() gave the board, before the driver reads it.
    for (int reg = 0; reg < readable.size(); ++reg)
        fixture->board->registers().setReadable(quint8(reg), quint8(readable.at(reg)));
    MBoardFpga fpga(fixture->clock);
    QCOMPARE(int(fpga.verifyAndResetFpga().errorCode), verify);
    // The name is available even when verification answers with an error.
    QCOMPARE(fpga.getFpgaName(), name);
}

// An outdated design is replaced from the program's own image of each board:
// both are in the program and read as fuse files of a known part.
void tst_MBoardFpga::designImagesAreBuiltIn()
{
    MBoardFpga main(fixture->clock);
    CtBoardFpga ct(fixture->clock);
    for (const QString& image : {main.getJedFilePath(), ct.getJedFilePath()}) {
        // A new reader for each image, so the second result cannot be left over from the first.
        JedecReader reader;
        QCOMPARE(reader.readJedec(image), ErrorCodeString());
        QCOMPARE(reader.getJedec().devId, MachXO2_1200);
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_MBoardFpga)
#include "tst_MBoardFpga.moc"
