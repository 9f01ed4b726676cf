/*
 * Drives MBoardFpga against a simulated board and compares the register writes it causes, each as
 * "register=value" in hex. Every row starts with a new fixture and cleared register contents,
 * since MBoardFpga objects share state and would otherwise carry bits over from the row before. A
 * traffic row first brings the device into a state, forgets those writes, and then records those
 * of the action under test. The other tests cover sharing between objects, the identity check and
 * the built-in design image.
 */
#include "drivers/deviceDrivers/MBoardFpga.h"
#include "helpers/BoardFixture.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/deviceDrivers/JedecReader.h"

#include <QTest>

#include <functional>

using DromilBoardAction = std::function<void(MBoardFpga&)>;
// Lets the function type travel in a QVariant, which Qt Test needs for a data column. It has to
// stand outside any function or class.
Q_DECLARE_METATYPE(DromilBoardAction)

class tst_MBoardFpga : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registerTraffic_data();
    void registerTraffic();
    void everyObjectDrivesOneDevice();
    void identity_data();
    void identity();
    void designImageIsBuiltIn();

private:
    std::unique_ptr<BoardFixture> fixture;
};

void tst_MBoardFpga::init()
{
    // The board reports 1.2.1r and EVMB, one of the identities that verification accepts.
    fixture = std::make_unique<BoardFixture>(MBoardFpga::bus, Version(1, 2, 1, 'r'), "EVMB");
    MBoardFpga fpga;
    // The object is gone at the end of init(), but the zeros remain for those made later. Without
    // them, the first expected value of register 0 would depend on the previous row.
    fpga.getWriteOnlyRegs().fill(0);
    fpga.getReadOnlyRegs().fill(0);
}

void tst_MBoardFpga::cleanup()
{
    fixture.reset();
}

void tst_MBoardFpga::registerTraffic_data()
{
    QTest::addColumn<DromilBoardAction>("before");
    QTest::addColumn<DromilBoardAction>("action");
    QTest::addColumn<QStringList>("writes");
    const DromilBoardAction nothing = [](MBoardFpga&) {};
    const DromilBoardAction rate = [](MBoardFpga& f) { f.setStdOutIncRate(0x01020304); };
    // The rate 0x01020304 is spread over registers 4 to 7, and the flip of bit 1 in register 0
    // comes last, when all four bytes are in place.
    QTest::newRow("rate bytes most significant first, then the toggle")
        << nothing << rate << QStringList{"4=01", "5=02", "6=03", "7=04", "0=02"};
    // The bytes already match, so they are not sent again. The first call left bit 1 set, and the
    // second flips it back to 0.
    QTest::newRow("the same rate again only toggles") << rate << rate << QStringList{"0=00"};
    QTest::newRow("fast mode when already in it writes nothing")
        << DromilBoardAction([](MBoardFpga& f) { f.setStdOutMode(true); })
        << DromilBoardAction([](MBoardFpga& f) { f.setStdOutMode(true); }) << QStringList{};
    QTest::newRow("two beeps leave bit 2 as it was")
        << nothing << DromilBoardAction([](MBoardFpga& f) { f.beep(); f.beep(); }) << QStringList{"0=04", "0=00"};
    // The beep beforehand leaves 04. The start command adds bit 3, giving 0c, and its end takes
    // that bit away again, back to 04.
    QTest::newRow("start command keeps the other bits")
        << DromilBoardAction([](MBoardFpga& f) { f.beep(); })
        << DromilBoardAction([](MBoardFpga& f) { f.setAdcStartCmd(true); f.setAdcStartCmd(false); })
        << QStringList{"0=0c", "0=04"};
    QTest::newRow("manual level is the bit inverted")
        << nothing << DromilBoardAction([](MBoardFpga& f) { f.setStdOutValManual(false); f.setStdOutValManual(true); })
        << QStringList{"0=02", "0=00"};
    QTest::newRow("clock divider")
        << nothing << DromilBoardAction([](MBoardFpga& f) { f.setMClkDivider(4); }) << QStringList{"1=04"};
}

void tst_MBoardFpga::registerTraffic()
{
    QFETCH(DromilBoardAction, before);
    QFETCH(DromilBoardAction, action);
    QFETCH(QStringList, writes);
    MBoardFpga fpga;
    before(fpga);
    // Forgets the writes of the preparation but not their effect on the registers.
    fixture->board->clearWrites();
    action(fpga);
    QCOMPARE(fixture->writes(), writes);
}

// The core's, the engine's and the pulse engine's objects: a bit one sets is
// kept by the register-0 write another makes.
void tst_MBoardFpga::everyObjectDrivesOneDevice()
{
    MBoardFpga core(fixture->clock);
    MBoardFpga engine(fixture->clock);
    QCOMPARE(engine.setStdOutMode(true), ErrorCodeString());
    QVERIFY(core.isStdOutFastPulseMode());
    fixture->board->clearWrites();
    QCOMPARE(core.beep(), ErrorCodeString());
    // Fast mode is bit 0 and the beep flips bit 2, so 01 becomes 05. A core with its own copy of
    // register 0 would write 04 and end the engine's fast mode.
    QCOMPARE(fixture->writes(), QStringList{"0=05"});
}

void tst_MBoardFpga::identity_data()
{
    QTest::addColumn<QByteArray>("readable");
    QTest::addColumn<int>("verify");
    // Three version numbers, a letter and four characters of name. The length is given because the
    // next row holds a zero byte, at which a plain C string would end.
    QTest::newRow("1.2.1r") << QByteArray("\x01\x02\x01rEVMB", 8) << 0;
    QTest::newRow("1.2.0r") << QByteArray("\x01\x02\x00rEVMB", 8) << 0;
    QTest::newRow("1.1.0r is unknown") << QByteArray("\x01\x01\x00rEVMB", 8) << int(ERR_INTERNAL);
    QTest::newRow("another board's name") << QByteArray("\x01\x02\x01rZVMB", 8) << int(ERR_INTERNAL);
}

void tst_MBoardFpga::identity()
{
    QFETCH(QByteArray, readable);
    QFETCH(int, verify);
    for (int reg = 0; reg < readable.size(); ++reg)
        fixture->board->registers().setReadable(quint8(reg), quint8(readable.at(reg)));
    MBoardFpga fpga(fixture->clock);
    QCOMPARE(int(fpga.verifyAndResetFpga().errorCode), verify);
    // Compared in the refused rows as well: the name is reported as the board gives it, so ZVMB
    // can still be read after the check has failed.
    QCOMPARE(fpga.getFpgaName(), QString::fromLatin1(readable.mid(4)));
}

// An interrupted programming is finished from the program's own image: it
// is in the program and reads as a fuse file of a known part.
void tst_MBoardFpga::designImageIsBuiltIn()
{
    JedecReader reader;
    QCOMPARE(reader.readJedec(MBoardFpga(fixture->clock).getJedFilePath()), ErrorCodeString());
    // Reading without an error is not enough: the device named in the image must be the expected
    // part too.
    QCOMPARE(reader.getJedec().devId, MachXO2_1200);
}

ORVANE_TEST_GUILESS_MAIN(tst_MBoardFpga)
#include "tst_MBoardFpga.moc"
