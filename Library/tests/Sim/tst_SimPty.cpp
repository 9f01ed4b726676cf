/*
 * Checks a simulated serial line: a SimPty makes a pseudo terminal and links its slave under the
 * path root, where a SerialPort opens it like a device. Bytes are then sent from each end and
 * compared at the other. The root has to be set before the SimPty is built, so each ScratchRoot is
 * declared first.
 */
#include "Sim/SimPty.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/serial/SerialPort.h"

#include "helpers/ScratchRoot.h"

#include <QFileInfo>
#include <QTest>

class tst_SimPty : public QObject
{
    Q_OBJECT

private slots:
    void deviceIsLinkedUnderTheRoot();
    void bytesFlowBothWays();
    void linkComesAndGoes();
    void noLinkWithoutARoot();
};

void tst_SimPty::deviceIsLinkedUnderTheRoot()
{
    ScratchRoot root;
    {
        // The inner scope ends the SimPty while the root still stands, so the link's removal can
        // be checked.
        SimPty pty("/dev/ttymxc1");
        QVERIFY2(pty.isOpen(), qPrintable(pty.errorString()));
        QCOMPARE(pty.linkPath(), root.path("/dev/ttymxc1"));
        QCOMPARE(QFileInfo(pty.linkPath()).symLinkTarget(), pty.slaveName());
        QVERIFY(pty.slaveName().startsWith("/dev/pts/"));
    }
    QVERIFY(!QFileInfo(root.path("/dev/ttymxc1")).exists());
}

void tst_SimPty::bytesFlowBothWays()
{
    ScratchRoot root;
    SimPty pty("/dev/ttymxc2");
    SerialPort port(root.path("/dev/ttymxc2"));
    port.setBaudRate(115200);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));

    // Raw line: no echo, no translation of CR, LF or control bytes.
    const QByteArray down = QByteArray::fromHex("020d0a0311137f00ff");
    QCOMPARE(port.write(down), qint64(down.size()));
    QVERIFY(port.waitForBytesWritten(1000));
    QByteArray arrived;
    // The macro evaluates this expression again until it matches, so each read() adds the next
    // piece. A read with nothing waiting must add nothing.
    QTRY_COMPARE((arrived += pty.read()), down);

    const QByteArray up = QByteArray::fromHex("03ff0a0d0004");
    QCOMPARE(pty.write(up.constData(), up.size()), qint64(up.size()));
    QByteArray got;
    // One wait may bring only part of the bytes. A second without any ends the loop, and the
    // comparison then fails.
    while (got.size() < up.size() && port.waitForReadyRead(1000))
        got += port.readAll();
    QCOMPARE(got, up);
    QVERIFY(pty.read().isEmpty());
}

void tst_SimPty::linkComesAndGoes()
{
    ScratchRoot root;
    SimPty pty("/dev/ttymxc3");
    QVERIFY(pty.isLinked());
    pty.removeLink();
    QVERIFY(!pty.isLinked());
    SerialPort port(root.path("/dev/ttymxc3"));
    // The same port object fails here and opens below, so only the link makes the difference.
    QVERIFY(!port.open(QIODevice::ReadWrite));
    QVERIFY(pty.restoreLink());
    QVERIFY(port.open(QIODevice::ReadWrite));
}

void tst_SimPty::noLinkWithoutARoot()
{
    RootPath::setRoot(QString());
    SimPty pty("/dev/ttymxc1");
    QVERIFY(!pty.isOpen());
    QCOMPARE(pty.errorString(), QString("A simulated line needs a path root"));
    QVERIFY(!pty.restoreLink());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimPty)
#include "tst_SimPty.moc"
