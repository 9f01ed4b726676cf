/*
 * Opens serial ports on pseudo-terminals and lets Python programs judge the result from the other
 * end. Each test builds a scratch root first, so that /dev and /var/lock are folders below it, and
 * the pty's slave appears there as /dev/ttymxc2 before a port is opened on that path. For the
 * settings, a short script reads the slave's termios back as JSON while the port is still open.
 * The transfer test instead keeps a pyserial peer running beside it and goes through ready,
 * transfer and done with it in that order. Without pyserial the whole class is skipped.
 */
#include "Linux/drivers/serial/SerialPort.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimPty.h"
#include "helpers/DebianPython.h"
#include "helpers/HostLockFiles.h"
#include "helpers/ScratchRoot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>

// The line judged from the other end by Python: termios as the kernel holds
// it, and pyserial on a second pty joined to ours by a relay, a null-modem
// cable of two pseudo-terminals.
class tst_SerialPort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsReachTheLine_data();
    void settingsReachTheLine();
    void unsupportedBaudRateIsRefused();
    void lockIsKeptUnderTheRoot();
    void bytesFlowBothWaysWithPyserial();
};

namespace {
// The line's settings as the kernel holds them.
const char kTermios[] = R"PY(
import json, os, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(fd)
os.close(fd)
speeds = {getattr(termios, n): int(n[1:]) for n in dir(termios) if n[0] == 'B' and n[1:].isdigit()}
sizes = {termios.CS5: 5, termios.CS6: 6, termios.CS7: 7, termios.CS8: 8}
print(json.dumps({
    'ispeed': speeds[ispeed], 'ospeed': speeds[ospeed],
    'dataBits': sizes[cflag & termios.CSIZE],
    'parity': 'none' if not cflag & termios.PARENB else 'odd' if cflag & termios.PARODD else 'even',
    'stopBits': 2 if cflag & termios.CSTOPB else 1,
    'flow': 'hardware' if cflag & termios.CRTSCTS else
            'software' if iflag & termios.IXON and iflag & termios.IXOFF else
            'none' if not iflag & (termios.IXON | termios.IXOFF) else 'mixed',
    'raw': not lflag & (termios.ICANON | termios.ECHO | termios.ISIG) and not oflag & termios.OPOST
           and not iflag & (termios.ICRNL | termios.INLCR | termios.IGNCR | termios.ISTRIP),
    'receiver': bool(cflag & termios.CREAD), 'local': bool(cflag & termios.CLOCAL),
}))
)PY";

// Links the slave of one pty at argv[1] for the port under test and relays
// its bytes to and from a second pty, whose slave pyserial opens. pyserial
// reads argv[2] bytes, answers them backwards and, once told on stdin that
// the answer arrived, reports what it got.
const char kPeer[] = R"PY(
import hashlib, json, os, pty, select, sys, threading, tty
import serial
link, size = sys.argv[1], int(sys.argv[2])
ours_master, ours_slave = pty.openpty()
peer_master, peer_slave = pty.openpty()
tty.setraw(ours_slave)
for fd in (ours_master, peer_master):
    os.set_blocking(fd, False)
os.symlink(os.ttyname(ours_slave), link)
stop = threading.Event()
def relay():
    other = {ours_master: peer_master, peer_master: ours_master}
    pending = {ours_master: b'', peer_master: b''}
    while not stop.is_set():
        readable, writable, _ = select.select(list(other), [fd for fd in pending if pending[fd]], [], 0.05)
        for fd in readable:
            try:
                pending[other[fd]] += os.read(fd, 65536)
            except OSError:
                pass
        for fd in writable:
            try:
                pending[fd] = pending[fd][os.write(fd, pending[fd]):]
            except BlockingIOError:
                pass
threading.Thread(target=relay, daemon=True).start()
port = serial.Serial(os.ttyname(peer_slave), 115200, bytesize=8, parity='N', stopbits=1, timeout=20)
print('ready', flush=True)
got = port.read(size)
port.write(got[::-1])
port.flush()
sys.stdin.readline()
stop.set()
print(json.dumps({'length': len(got), 'sha256': hashlib.sha256(got).hexdigest()}), flush=True)
)PY";

// Runs kTermios on the device and returns the object it prints. A script that does not start,
// takes over 30 seconds or exits with an error gives an empty object, whose values read as 0,
// false or an empty string, so the caller's comparison is what fails. A speed without a B constant
// in Python's termios ends the same way, because the lookup in speeds raises KeyError.
QJsonObject lineSettings(const QString& device)
{
    QProcess python;
    python.start(debianPython(), {QStringLiteral("-c"), QString::fromLatin1(kTermios), device});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Every byte value, CR, LF, XON and XOFF among them, many times over: more
// than the line's buffers hold at once.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    // 7 is odd, so i * 7 takes all 256 values in each stretch of 256 bytes, and i / 256 shifts
    // each stretch by one: byte 0 is 0, byte 256 is (1792 + 1) & 0xff = 1. Up to 64 KiB no two
    // stretches are alike, so a lost, doubled or swapped one shows.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xff);
    return bytes;
}
}

void tst_SerialPort::initTestCase()
{
    // A QSKIP here skips every test of the class, also those that need only the termios script.
    // The import exits with an error if the module is absent, and a Python that cannot be started
    // counts the same.
    QProcess probe;
    probe.start(debianPython(), {QStringLiteral("-c"), QStringLiteral("import serial")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        QSKIP("pyserial (Debian package python3-serial) is not installed");
}

// A pty keeps the speed, the stop bits, the flow control and the raw mode it
// is given; it always carries 8 data bits without parity, the only framing
// the instrument's lines use.
void tst_SerialPort::settingsReachTheLine_data()
{
    QTest::addColumn<qint32>("baud");
    // The enums travel as int and are cast back in the test. The stop bits are also compared with
    // the count the script reports, so OneStop and TwoStop must have the values 1 and 2.
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<int>("flow");
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<QString>("flowName");
    using S = SerialPort;
    QTest::newRow("printer 1200") << 1200 << int(S::OneStop) << int(S::NoFlowControl) << false << "none";
    QTest::newRow("GPS 4800") << 4800 << int(S::OneStop) << int(S::NoFlowControl) << false << "none";
    QTest::newRow("board bus 230400, set while open")
        << 230400 << int(S::OneStop) << int(S::NoFlowControl) << true << "none";
    QTest::newRow("two stop bits, hardware flow") << 9600 << int(S::TwoStop) << int(S::HardwareControl) << false
                                                  << "hardware";
    QTest::newRow("software flow, set while open") << 115200 << int(S::OneStop) << int(S::SoftwareControl) << true
                                                   << "software";
}

void tst_SerialPort::settingsReachTheLine()
{
    QFETCH(qint32, baud);
    QFETCH(int, stopBits);
    QFETCH(int, flow);
    QFETCH(bool, whileOpen);
    QFETCH(QString, flowName);
    ScratchRoot root;
    SimPty pty("/dev/ttymxc2");
    SerialPort port(root.path("/dev/ttymxc2"));
    // The && chain stops at the first setter that refuses, so errorString() afterwards tells of
    // that one.
    const auto apply = [&] {
        return port.setBaudRate(baud) && port.setDataBits(SerialPort::Data8) && port.setParity(SerialPort::NoParity)
               && port.setStopBits(SerialPort::StopBits(stopBits))
               && port.setFlowControl(SerialPort::FlowControl(flow));
    };
    // Settings made before the open must be remembered and applied by it; settings made on an open
    // port must reach the line at once. Both ways end in the same checks below.
    if (!whileOpen)
        QVERIFY(apply());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    if (whileOpen)
        QVERIFY2(apply(), qPrintable(port.errorString()));

    // Read through the slave's own name, not the link in the scratch root, and with the port still
    // open, so these are the settings in force during use.
    const QJsonObject line = lineSettings(pty.slaveName());
    QCOMPARE(line.value("ispeed").toInt(), baud);
    QCOMPARE(line.value("ospeed").toInt(), baud);
    QCOMPARE(line.value("dataBits").toInt(), 8);
    QCOMPARE(line.value("parity").toString(), QString("none"));
    QCOMPARE(line.value("stopBits").toInt(), stopBits);
    QCOMPARE(line.value("flow").toString(), flowName);
    QCOMPARE(line.value("raw").toBool(), true);
    QCOMPARE(line.value("receiver").toBool(), true);
    QCOMPARE(line.value("local").toBool(), true);
}

void tst_SerialPort::unsupportedBaudRateIsRefused()
{
    ScratchRoot root;
    SimPty pty("/dev/ttymxc2");
    SerialPort port(root.path("/dev/ttymxc2"));
    QVERIFY(port.setBaudRate(4800));
    QVERIFY(port.open(QIODevice::ReadWrite));
    // The refusal has to come on an open port and leave the earlier speed alone, both in what the
    // port reports and on the line itself. A setter that stored the number first would fail at
    // baudRate().
    QVERIFY(!port.setBaudRate(12345));
    QCOMPARE(port.errorString(), QString("Unsupported baud rate 12345"));
    QCOMPARE(port.baudRate(), 4800);
    QCOMPARE(lineSettings(pty.slaveName()).value("ospeed").toInt(), 4800);
}

// The lock of an open line is in the root's lock folder, keeps a second
// opener off the line and goes with the close; the host's folders get none.
void tst_SerialPort::lockIsKeptUnderTheRoot()
{
    ScratchRoot root;
    SimPty pty("/dev/ttymxc2");
    SerialPort first(root.path("/dev/ttymxc2"));
    QVERIFY2(first.open(QIODevice::ReadWrite), qPrintable(first.errorString()));
    const QString lock = root.path("/var/lock/LCK..ttymxc2");
    QCOMPARE(first.lockFilePath(), lock);
    QFile lockFile(lock);
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    // The first line of the lock file is the owner's process id as text. trimmed() drops the
    // padding and the line end, and text that is no number would give 0, which is not this
    // process.
    QCOMPARE(lockFile.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
    QCOMPARE(hostLockFilesOf(QCoreApplication::applicationPid()), QStringList());

    // Both ports belong to the same process, so the lock must also refuse an opener whose process
    // id equals the one in the file.
    SerialPort second(root.path("/dev/ttymxc2"));
    QVERIFY(!second.open(QIODevice::ReadWrite));
    QCOMPARE(second.errorString(), QString("%1 is in use (lock file %2)").arg(root.path("/dev/ttymxc2"), lock));

    first.close();
    // lockFile still has the file open, which on Linux does not keep its name in the folder; the
    // name is what counts here.
    QVERIFY(!QFile::exists(lock));
    // The port that was refused before can be opened once the lock is gone, without being built
    // anew.
    QVERIFY2(second.open(QIODevice::ReadWrite), qPrintable(second.errorString()));
}

void tst_SerialPort::bytesFlowBothWaysWithPyserial()
{
    ScratchRoot root;
    // No SimPty here: the peer script makes the ttymxc2 link itself and needs the folder to exist.
    root.makeDir("/dev");
    const QByteArray down = pattern(64 * 1024);
    QProcess peer;
    peer.start(debianPython(), {QStringLiteral("-c"), QString::fromLatin1(kPeer), root.path("/dev/ttymxc2"),
                                QString::number(down.size())});
    // The peer prints ready only after the link is made and pyserial has its port open, so opening
    // ours earlier could find no device. The second condition ends the wait at once if the script
    // dies, and the comparison below then fails.
    QVERIFY(QTest::qWaitFor([&] { return peer.canReadLine() || peer.state() == QProcess::NotRunning; }, 30000));
    QCOMPARE(peer.readLine().trimmed(), QByteArray("ready"));

    SerialPort port(root.path("/dev/ttymxc2"));
    QVERIFY(port.setBaudRate(115200));
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QByteArray up;
    // The answer arrives in pieces as the event loop runs, so each piece is appended and the total
    // is checked later.
    connect(&port, &SerialPort::readyRead, this, [&] { up += port.readAll(); });

    QCOMPARE(port.write(down), qint64(down.size()));
    // A write that accepts all 65536 bytes may still hold them in the port's buffer. pyserial
    // answers only when it has the full count or its 20 seconds are over, so everything must go
    // out first.
    while (port.bytesToWrite() > 0)
        QVERIFY2(port.waitForBytesWritten(10000), qPrintable(port.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(up.size(), down.size(), 20000);
    QByteArray backwards = down;
    std::reverse(backwards.begin(), backwards.end());
    QVERIFY(up == backwards);

    // The peer keeps its relay running until it reads this line. Sent before the whole answer has
    // arrived, it could stop the relay with bytes still under way.
    peer.write("done\n");
    QVERIFY(peer.waitForFinished(30000));
    QVERIFY2(peer.exitCode() == 0, peer.readAllStandardError().constData());
    // The ready line was taken by readLine() above, so the JSON report is all that is left. Its
    // length and hash check the way down separately from the way back.
    const QJsonObject report = QJsonDocument::fromJson(peer.readAll()).object();
    QCOMPARE(report.value("length").toInt(), down.size());
    QCOMPARE(report.value("sha256").toString(),
             QString::fromLatin1(QCryptographicHash::hash(down, QCryptographicHash::Sha256).toHex()));
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialPort)
#include "tst_SerialPort.moc"
