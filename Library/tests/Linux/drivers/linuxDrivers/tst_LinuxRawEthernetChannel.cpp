/*
 * Sends tagged Ethernet frames between two raw channels and checks by their tags which ones the
 * receiving side lets through. initTestCase() first moves the test into a network namespace of its
 * own and builds the link there, so the host's interfaces stay untouched. The small helpers run
 * the ip tool, read the link state and build frames. Without the tool or the right to make a
 * namespace, the tests are skipped.
 */
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/LinuxRawEthernetChannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sched.h>

#include <cerrno>
#include <cstring>

// The packet-socket channel on both ends of a veth pair in the test's own
// network namespace: it keeps the frames of its EtherType addressed to its
// interface or to a group, and never hears its own.
class tst_LinuxRawEthernetChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsOnlyFramesForItsInterface();
    void missingInterfaceDoesNotOpen();
};

namespace {
constexpr quint16 testEtherType = 0x88E1;

// False if ip does not start, takes over ten seconds, crashes or exits non-zero. The child
// inherits the network namespace of the calling thread, so it acts on the test's own links after
// unshare().
bool ipLink(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    if (!process.waitForFinished(10000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// With -j, ip prints a JSON array with one object per link. An empty string stands for failure,
// which lets the caller simply poll again.
QString linkState(const QString& interface)
{
    QByteArray json;
    if (!ipLink({"-j", "link", "show", "dev", interface}, &json))
        return QString();
    return QJsonDocument::fromJson(json).array().at(0).toObject().value("operstate").toString();
}

// Six bytes each for the addresses, two for the type with the high byte first (0x88E1 gives 0x88,
// 0xE1), and 46 of payload: 60 bytes in all. The payload repeats the tag from offset 14 on.
QByteArray frameTo(const QByteArray& destination, const QByteArray& source, char tag, quint16 type = testEtherType)
{
    return destination + source + char(type >> 8) + char(type) + QByteArray(46, tag);
}
}

void tst_LinuxRawEthernetChannel::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        QSKIP("ip is not installed (Debian package iproute2)");
    // Has to come before any link is made, or the pair would be created among the host's
    // interfaces. It needs privileges, so a refusal skips the tests instead of failing them.
    if (::unshare(CLONE_NEWNET) != 0)
        QSKIP(qPrintable(QStringLiteral("No network namespace of our own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    QVERIFY(ipLink({"link", "add", "near0", "type", "veth", "peer", "name", "far0"}));
    QVERIFY(ipLink({"link", "set", "near0", "address", "0a:1b:2c:3d:4e:5f"}));
    QVERIFY(ipLink({"link", "set", "near0", "up"}));
    QVERIFY(ipLink({"link", "set", "far0", "up"}));
    // An interface set up is not yet ready to carry frames; sending before both ends report UP
    // could lose some.
    QTRY_COMPARE(linkState("near0"), QStringLiteral("UP"));
    QTRY_COMPARE(linkState("far0"), QStringLiteral("UP"));
}

void tst_LinuxRawEthernetChannel::keepsOnlyFramesForItsInterface()
{
    // Both sockets are opened before the first send, since a socket gets only frames that arrive
    // after it is bound.
    LinuxRawEthernetChannel near(QStringLiteral("near0"), testEtherType);
    LinuxRawEthernetChannel far(QStringLiteral("far0"), testEtherType);
    QVERIFY2(near.isOpen(), qPrintable(near.failure()));
    QVERIFY2(far.isOpen(), qPrintable(far.failure()));
    QCOMPARE(near.hardwareAddress(), QByteArray::fromHex("0a1b2c3d4e5f"));

    const QByteArray other = QByteArray::fromHex("02aabbccddee");
    const QByteArray broadcast(6, char(0xFF));
    // Each frame the near end must drop goes before one it must keep.
    QVERIFY(far.send(frameTo(other, far.hardwareAddress(), 'o')));
    // Addressed to the near end but of another EtherType, so it must be dropped.
    QVERIFY(far.send(frameTo(near.hardwareAddress(), far.hardwareAddress(), 'x', 0x88B5)));
    QVERIFY(far.send(frameTo(near.hardwareAddress(), far.hardwareAddress(), 'u')));
    QVERIFY(far.send(frameTo(broadcast, far.hardwareAddress(), 'b')));
    // Sent from the near end itself: the far end should get it, the near end should not.
    QVERIFY(near.send(frameTo(broadcast, near.hardwareAddress(), 'n')));
    QVERIFY(far.send(frameTo(near.hardwareAddress(), far.hardwareAddress(), 'l')));

    QByteArray frame;
    QString tags;
    // Offset 20 lies in the payload, behind the 14 header bytes. A frame let through by mistake
    // takes one of the three places: hearing its own broadcast would give "ubn" instead of "ubl".
    while (tags.size() < 3 && near.receive(frame, 5000))
        tags += QChar(frame.at(20));
    QCOMPARE(tags, QStringLiteral("ubl"));
    // The near end's own broadcast reached the far end, padded to 60 bytes
    // when shorter.
    do {
        // Skips the frames from other senders or for groups that may be queued ahead of the tagged
        // one.
        QVERIFY(far.receive(frame, 5000));
    } while (frame.at(20) != 'n');
    QCOMPARE(frame.size(), 60);
    // One byte short of the 14-byte Ethernet header, so it is refused.
    QVERIFY(!near.send(QByteArray(13, '\0')));
}

void tst_LinuxRawEthernetChannel::missingInterfaceDoesNotOpen()
{
    LinuxRawEthernetChannel missing(QStringLiteral("nosuch0"), testEtherType);
    QVERIFY(!missing.isOpen());
    QVERIFY2(missing.failure().startsWith("interface index of nosuch0"), qPrintable(missing.failure()));
    QByteArray frame;
    QVERIFY(!missing.receive(frame, 10));
    // A frame of full length, so the refusal comes from the closed channel and not from the size.
    QVERIFY(!missing.send(QByteArray(60, '\0')));
}

ORVANE_TEST_GUILESS_MAIN(tst_LinuxRawEthernetChannel)
#include "tst_LinuxRawEthernetChannel.moc"
