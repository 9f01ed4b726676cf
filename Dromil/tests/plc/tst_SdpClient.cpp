/*
 * Drives SdpClient through a simulated UDP socket whose far end is a scripted charger, so no
 * network is touched and time is read from the rig's own clock. A test puts the bytes to be
 * answered into the script, binds the socket to an address of a made-up interface, then calls
 * discover() and compares the error or the charger address it filled in. Binding has to come
 * first: it fills the Binding that discover() takes, and discover() refuses to send without it.
 * Each test builds a fresh Rig, so requests, clock and cancel flag don't carry over.
 */
#include "drivers/deviceDrivers/SdpClient.h"
#include "helpers/TestRegistry.h"
#include "plc/helpers/RecordingClock.h"
#include "plc/helpers/ScriptedSecc.h"
#include "Sim/SimUdpSocket.h"

#include <QTest>

#include <memory>

namespace {
constexpr int eth1Index = 7;

// A complete 28-byte answer: 8 header bytes announcing 0x14 = 20, the 16-byte address fe80::2, two
// port bytes, then security 0x10 and transport 0x00. The port is padded to four hex digits so that
// it fills exactly two bytes; 61851 becomes f19b at offsets 24 and 25.
QByteArray sdpAnswer(quint16 port = 61851)
{
    return QByteArray::fromHex("01fe900100000014"
                               "fe800000000000000000000000000002")
           + QByteArray::fromHex(QByteArray::number(port, 16).rightJustified(4, '0')) + QByteArray::fromHex("1000");
}

I_PlatformFactory::InterfaceAddressing eth1(const QList<QHostAddress>& addresses)
{
    I_PlatformFactory::InterfaceAddressing addressing;
    addressing.index = eth1Index;
    addressing.hardwareAddress = QStringLiteral("0A:1B:2C:3D:4E:5F");
    addressing.addresses = addresses;
    return addressing;
}

QHostAddress linkLocal()
{
    // This is the address that EUI-64 derives from the hardware address in eth1(): 0a with its
    // 0x02 bit flipped gives 08, and ff:fe goes in the middle.
    QHostAddress address(QStringLiteral("fe80::81b:2cff:fe3d:4e5f"));
    address.setScopeId(QStringLiteral("eth1"));
    return address;
}
}

class tst_SdpClient : public QObject
{
    Q_OBJECT

private slots:
    void bindsTheFirstUsableAddress_data();
    void bindsTheFirstUsableAddress();
    void discoversTheSecc();
    void judgesTheAnswer_data();
    void judgesTheAnswer();
    void noAnswerEndsAfterItsRounds();
    void answersFromAnotherInterfaceAreIgnored();
    void cancelEndsTheWait();
    void unboundSocketSendsNothing();

private:
    // Members are initialised in the order they are declared, so the script must stand before the
    // socket and the clock and flag before the client. The test keeps its own handle on the script
    // to set answers and read back what was sent.
    struct Rig
    {
        std::shared_ptr<ScriptedSecc> secc = std::make_shared<ScriptedSecc>();
        RecordingClock clock;
        CancelFlag cancel;
        SimUdpSocket socket{secc, eth1Index};
        SdpClient client{clock, cancel};
        SdpClient::Binding binding;

        ErrorCodeString bind() { return SdpClient::bindSocket(socket, "eth1", eth1({linkLocal()}), binding); }
    };
};

void tst_SdpClient::bindsTheFirstUsableAddress_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("failure");
    // The order of the list matters: the third entry is expected, so the two before it must be
    // passed over rather than end the search.
    QTest::newRow("IPv4 and loopback skipped")
        << QStringList{"192.168.1.4", "::1", linkLocal().toString()} << QString();
    QTest::newRow("no IPv6 address")
        << QStringList{"192.168.1.4"}
        << QString("Failed to bind and|or join muliticast group [SDP (UDP) socket]");
    QTest::newRow("no address at all") << QStringList{}
                                       << QString("Failed to bind and|or join muliticast group [SDP (UDP) socket]");
}

void tst_SdpClient::bindsTheFirstUsableAddress()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, failure);
    QList<QHostAddress> entries;
    for (const QString& address : addresses)
        entries.append(QHostAddress(address));
    Rig rig;
    const ErrorCodeString result = SdpClient::bindSocket(rig.socket, "eth1", eth1(entries), rig.binding);
    QCOMPARE(result.errorString, failure);
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
    if (!failure.isEmpty())
        return;
    QCOMPARE(rig.binding.address, linkLocal());
    QCOMPARE(rig.binding.interfaceIndex, eth1Index);
    // The binding holds eight bytes for a six-byte hardware address; the last two are expected to
    // stay zero.
    const QByteArray mac(reinterpret_cast<const char*>(rig.binding.mac.data()), int(rig.binding.mac.size()));
    QCOMPARE(mac.toHex(), QByteArray("0a1b2c3d4e5f0000"));
}

void tst_SdpClient::discoversTheSecc()
{
    Rig rig;
    rig.secc->sdp.data = sdpAnswer(61851);
    QCOMPARE(rig.bind(), ErrorCodeString());
    SdpClient::Secc secc;
    QCOMPARE(rig.client.discover(rig.socket, rig.binding, "eth1", secc), ErrorCodeString());
    // Type 9000 and length 2, then 10 and 00, the same security and transport bytes that the
    // answer has to bring back. value(0) gives an empty array if nothing was sent, so that case
    // fails the comparison instead of reading out of range.
    QCOMPARE(rig.secc->sdpRequests.value(0), QByteArray::fromHex("01fe9000000000021000"));
    QCOMPARE(rig.secc->sdpPorts.value(0), quint16(49458));
    // The answer carries 16 address bytes and no scope. The client has to add the interface name
    // it was given, as a link-local address can't be connected to without one.
    QCOMPARE(secc.address.toString(), QString("fe80::2%eth1"));
    QCOMPARE(secc.port, quint16(61851));
}

void tst_SdpClient::judgesTheAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("failure");
    const QByteArray good = sdpAnswer();
    // Both too short and of a wrong version, so the expected text shows which check runs first.
    QTest::newRow("27 bytes, before the header is looked at")
        << QByteArray(good.left(27)).replace(0, 1, "\x02") << "Received data from SDP must be 28 bytes or higher!";
    QTest::newRow("longer than 28 bytes") << good + "xx" << QString();
    QTest::newRow("wrong version") << QByteArray(good).replace(0, 1, "\x02")
                                   << "Validate SDP header: Invalid SDP version.";
    QTest::newRow("wrong inverse version") << QByteArray(good).replace(1, 1, "\xFF")
                                           << "Validate SDP header: Invalid inverse SDP version.";
    // Zero bytes are passed as QByteArray(1, '\0'), because a "\0" literal would count as an empty
    // string and the replace would shorten the answer.
    QTest::newRow("request type") << QByteArray(good).replace(3, 1, QByteArray(1, '\0'))
                                  << "Validate SDP header: Invalid payload type.";
    QTest::newRow("length 21") << QByteArray(good).replace(7, 1, "\x15")
                               << "Validate SDP header: Invalid payload length.";
    QTest::newRow("TLS offered") << QByteArray(good).replace(26, 1, QByteArray(1, '\0'))
                                 << "Received data from SDP has a wrong SECC security!";
    QTest::newRow("UDP transport") << QByteArray(good).replace(27, 1, "\x10")
                                   << "Received data from SDP has a wrong protocol!";
}

void tst_SdpClient::judgesTheAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    Rig rig;
    rig.secc->sdp.data = answer;
    QCOMPARE(rig.bind(), ErrorCodeString());
    SdpClient::Secc secc;
    const ErrorCodeString result = rig.client.discover(rig.socket, rig.binding, "eth1", secc);
    QCOMPARE(result.errorString, failure);
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
}

void tst_SdpClient::noAnswerEndsAfterItsRounds()
{
    Rig rig;
    QCOMPARE(rig.bind(), ErrorCodeString());
    SdpClient::Secc secc;
    // Only the difference counts, so the test doesn't depend on where the clock starts.
    const qint64 start = rig.clock.nowMs();
    QCOMPARE(rig.client.discover(rig.socket, rig.binding, "eth1", secc),
             ErrorCodeString(2, "Failed to receive data!"));
    QCOMPARE(rig.clock.nowMs() - start, qint64(SdpClient::rounds * SdpClient::roundMs));
}

void tst_SdpClient::answersFromAnotherInterfaceAreIgnored()
{
    Rig rig;
    rig.secc->sdp.data = sdpAnswer();
    // The answer itself is valid; just its interface index, 8 instead of 7, differs. It must end
    // like silence, not as a bad answer.
    rig.secc->sdp.interfaceIndex = eth1Index + 1;
    QCOMPARE(rig.bind(), ErrorCodeString());
    SdpClient::Secc secc;
    QCOMPARE(rig.client.discover(rig.socket, rig.binding, "eth1", secc),
             ErrorCodeString(2, "Failed to receive data!"));
}

void tst_SdpClient::cancelEndsTheWait()
{
    Rig rig;
    QCOMPARE(rig.bind(), ErrorCodeString());
    rig.cancel.raise();
    SdpClient::Secc secc;
    QCOMPARE(rig.client.discover(rig.socket, rig.binding, "eth1", secc),
             ErrorCodeString(2, "Forced to cancel communication!"));
    // The cancelled call lowers the flag itself, otherwise the next discovery would be cancelled
    // too.
    QVERIFY(!rig.cancel.isRaised());
}

void tst_SdpClient::unboundSocketSendsNothing()
{
    Rig rig;
    SdpClient::Secc secc;
    QCOMPARE(rig.client.discover(rig.socket, rig.binding, "eth1", secc),
             ErrorCodeString(2, "UDP socket is not bounded!"));
    // The error alone would not show that the check comes before the sending.
    QVERIFY(rig.secc->sdpRequests.isEmpty());
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp; without
// it the meta-object would be undefined at link time.
ORVANE_TEST_GUILESS_MAIN(tst_SdpClient)
#include "tst_SdpClient.moc"
