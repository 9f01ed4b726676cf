/*
 * Writes raw command bytes, spelled in hex, to a SimMachXO2ConfigPort and checks what it accepts,
 * what it answers and what its two flash arrays hold. write() returns false for a refused command,
 * and an answer is fetched by a read() right after the command that asks for it. Order matters
 * throughout: c60800 takes the port offline, b4 sets the address, and only then can a page be
 * programmed or read. Erasing takes time on the shared SimClock, which the tests advance by hand.
 */
#include "Sim/SimClock.h"
#include "helpers/TestRegistry.h"
#include "Sim/SimMachXO2ConfigPort.h"

#include <QTest>

#include <memory>

namespace {
QByteArray bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}
}

// What the simulated configuration port holds a programmer to: the drivers'
// tests rely on it refusing what a real port would not do.
class tst_SimMachXO2ConfigPort : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function, so flash, offline state and refresh count start
    // anew.
    void init();
    void flashCommandsNeedOfflineMode();
    void busyRefusesAllButBusyCheck();
    void programmingOnlySetsBits();
    void addressSelectsSectorAndPage();
    void refreshStartsOnlyAProgrammedDesign();

private:
    QByteArray busyFlag();

    std::shared_ptr<SimClock> clock;
    std::unique_ptr<SimMachXO2ConfigPort> port;
};

void tst_SimMachXO2ConfigPort::init()
{
    clock = std::make_shared<SimClock>();
    // Four configuration pages and two UFM pages of 16 bytes: cfgFlash() is 64 bytes long and
    // ufmFlash() 32.
    port = std::make_unique<SimMachXO2ConfigPort>(clock, 4, 2);
}

// One byte comes back: 80 while an erase runs, 00 once it is over.
QByteArray tst_SimMachXO2ConfigPort::busyFlag()
{
    port->write(bytes("f0000000"));
    return port->read(1);
}

void tst_SimMachXO2ConfigPort::flashCommandsNeedOfflineMode()
{
    QVERIFY(!port->write(bytes("0e040000")));
    QVERIFY(!port->write(bytes("b40000000000000000")));
    QVERIFY(port->write(bytes("ffffffff")));
    QVERIFY(port->write(bytes("c60800")));
    QVERIFY(port->isOffline());
    QVERIFY(port->write(bytes("0e040000")));
}

void tst_SimMachXO2ConfigPort::busyRefusesAllButBusyCheck()
{
    // The 0e04 erase, which clears cfgFlash(), takes 200, and the 0e08 erase takes 50.
    port->setEraseTimes(200, 50);
    port->write(bytes("c60800"));
    QVERIFY(port->write(bytes("0e080000")));
    QCOMPARE(busyFlag(), bytes("80"));
    QVERIFY(!port->write(bytes("b400000040000000")));
    QVERIFY(port->write(bytes("ffffffff")));
    clock->advance(50);
    QCOMPARE(busyFlag(), bytes("00"));
    QVERIFY(port->write(bytes("0e040000")));
    // At 199 of 200 the port is still busy, and one more step frees it.
    clock->advance(199);
    QCOMPARE(busyFlag(), bytes("80"));
    clock->advance(1);
    QCOMPARE(busyFlag(), bytes("00"));
}

void tst_SimMachXO2ConfigPort::programmingOnlySetsBits()
{
    port->setEraseTimes(0, 0);
    port->write(bytes("c60800"));
    port->write(bytes("b40000000000" "0001"));
    QVERIFY(port->write(bytes("70000001" "0f000000000000000000000000000000")));
    // Programming a page moves the address on, so page 1 has to be selected again.
    port->write(bytes("b40000000000" "0001"));
    QVERIFY(port->write(bytes("70000001" "f1000000000000000000000000000000")));
    // 0f | f1 = ff: had the second write replaced the first, f1 would stand here. Page 1 begins at
    // byte 16.
    QCOMPARE(port->cfgFlash().mid(16, 1), bytes("ff"));
    port->write(bytes("0e040000"));
    QCOMPARE(port->cfgFlash(), QByteArray(64, '\0'));
}

void tst_SimMachXO2ConfigPort::addressSelectsSectorAndPage()
{
    port->write(bytes("c60800"));
    port->write(bytes("b40000004000" "0001"));
    // With a UFM address set, 70 is refused and c9 accepted. The refusal leaves the address alone,
    // as c9 still lands on page 1.
    QVERIFY(!port->write(bytes("70000001" "01000000000000000000000000000000")));
    QVERIFY(port->write(bytes("c9000001" "01000000000000000000000000000002")));
    QVERIFY(!port->write(bytes("c9000001" "01000000000000000000000000000002"))); // past the last UFM page
    port->write(bytes("b40000004000" "0001"));
    QVERIFY(port->write(bytes("ca000001")));
    QCOMPARE(port->read(16), bytes("01000000000000000000000000000002"));
    QCOMPARE(port->ufmFlash().mid(16), bytes("01000000000000000000000000000002"));
}

void tst_SimMachXO2ConfigPort::refreshStartsOnlyAProgrammedDesign()
{
    int started = 0;
    port->setRefreshHandler([&] { ++started; });
    QVERIFY(port->write(bytes("790000")));
    QCOMPARE(started, 0);
    port->write(bytes("c60800"));
    QVERIFY(port->write(bytes("5e000000")));
    QVERIFY(port->write(bytes("790000")));
    QCOMPARE(started, 1);
    // Both refreshes count, but the handler ran only for the one after 5e.
    QCOMPARE(port->refreshCount(), 2);
    QVERIFY(!port->isOffline());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMachXO2ConfigPort)
#include "tst_SimMachXO2ConfigPort.moc"
