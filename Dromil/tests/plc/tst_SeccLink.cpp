/*
 * Checks how SeccLink opens a TCP connection to the charger and how it reads one framed response
 * out of a byte stream. Most tests use a simulated socket: the script refuses a number of
 * connections or returns a list of pieces, connect() must succeed first, and exchange() then sends
 * the request and collects the answer into the Rig's 256-byte buffer. The clock is simulated
 * there, so pauses and timeouts can be compared to the millisecond. The loopback test repeats the
 * reading with a kernel socket and real time, where late bytes can really be on their way.
 */
#include "drivers/deviceDrivers/SeccLink.h"
#include "helpers/TestRegistry.h"
#include "plc/helpers/LoopbackSecc.h"
#include "plc/helpers/RecordingClock.h"
#include "plc/helpers/ScriptedSecc.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/LinuxTcpSocket.h"
#include "Sim/SimTcpSocket.h"

#include <QTest>

#include <memory>

namespace {
// A CableCheckReq-sized request frame; its bytes do not matter here.
const QByteArray requestFrame = QByteArray::fromHex("01fe8001000000088098020000000000");

// Builds a V2GTP frame. Without a header it writes the right one, with the payload size as four
// big-endian bytes: 23 gives 00 00 00 17. A header passed in is used untouched, so a test can
// announce a length that the payload doesn't have.
QByteArray frame(const QByteArray& payload, const QByteArray& header = QByteArray())
{
    if (!header.isEmpty())
        return header + payload;
    QByteArray bytes = QByteArray::fromHex("01fe8001");
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(payload.size() >> shift));
    return bytes + payload;
}

// Splits the bytes into the sizes given, and whatever remains becomes one last piece. A frame of
// 19 bytes with {3, 5} gives 3, 5 and 11; an empty list gives the whole frame at once.
QList<QByteArray> cut(const QByteArray& bytes, const QList<int>& sizes)
{
    QList<QByteArray> pieces;
    int start = 0;
    for (int size : sizes) {
        pieces.append(bytes.mid(start, size));
        start += size;
    }
    if (start < bytes.size())
        pieces.append(bytes.mid(start));
    return pieces;
}

QList<int> ones(int count)
{
    QList<int> sizes;
    for (int i = 0; i < count; ++i)
        sizes.append(1);
    return sizes;
}
}

// Test columns are stored in QVariant, so the element type of the Answer column used further down
// must be known to the meta-type system. The macro has to stand outside the namespace and before
// that use.
Q_DECLARE_METATYPE(LoopbackSecc::Piece)

class tst_SeccLink : public QObject
{
    Q_OBJECT

private slots:
    void connects_data();
    void connects();
    void laterConnectionsMoveOn();
    void cancelEndsTheConnect();
    void readsOneWholeFrame_data();
    void readsOneWholeFrame();
    void refusesAFrame_data();
    void refusesAFrame();
    void silentChargerCostsTheWindow();
    void cancelEndsTheExchange();
    void bytesAfterTheFrameAreDroppedNextTime();
    void readsOverLoopback_data();
    void readsOverLoopback();

private:
    // The socket is built from the script and the link from clock and flag, so these must stay
    // declared ahead of them. The response buffer sets the limit for a frame: 256 bytes less the 8
    // of the header leave 248 for the payload.
    struct Rig
    {
        std::shared_ptr<ScriptedSecc> secc = std::make_shared<ScriptedSecc>();
        RecordingClock clock;
        CancelFlag cancel;
        SimTcpSocket socket{secc};
        SeccLink link{clock, cancel};
        QHostAddress local{QStringLiteral("fe80::81b:2cff:fe3d:4e5f")};
        QHostAddress charger{QStringLiteral("fe80::2")};
        std::array<quint8, 256> response{};
        size_t responseSize = 0;

        // The port goes in as the last one used and comes out as the last one tried, so the caller
        // has to keep it between connections.
        ErrorCodeString connect(quint16& port) { return link.connect(socket, local, port, charger, 61851); }
        ErrorCodeString exchange(int timeoutMs = 2000)
        {
            return link.exchange(socket, reinterpret_cast<const quint8*>(requestFrame.constData()),
                                 size_t(requestFrame.size()), response.data(), response.size(), responseSize,
                                 timeoutMs, true);
        }
        QByteArray received() const
        {
            return QByteArray(reinterpret_cast<const char*>(response.data()), int(responseSize));
        }
    };
};

void tst_SeccLink::connects_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<quint16>("startPort");
    QTest::addColumn<bool>("nullLocal");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<quint16>("lastPort");
    QTest::addColumn<int>("pauses");
    // A start value of 0 leads to 49152, the first port of the dynamic range. Each further attempt
    // takes the next port, so three refusals end at 49155.
    QTest::newRow("first connection") << 0 << quint16(0) << false << QString() << quint16(49152) << 0;
    QTest::newRow("three refused") << 3 << quint16(0) << false << QString() << quint16(49155) << 3;
    QTest::newRow("nine refused, the tenth taken") << 9 << quint16(0) << false << QString() << quint16(49161) << 9;
    // Ten attempts use 49152 to 49161. There are nine pauses, not ten, because nothing is waited
    // for after the last one.
    QTest::newRow("ten refused") << 10 << quint16(0) << false
                                 << "TCP Connection to EVSE failed! Maximum retries reached!" << quint16(49161) << 9;
    // Counting starts after 65530, so 65531 to 65535 are tried and refused, each followed by a
    // pause. The sixth round finds no port left; the number must stay at 65535 and not wrap to 0.
    QTest::newRow("ports run out") << 10 << quint16(65530) << false
                                   << "TCP Connection to EVSE failed! Maximum port number reached" << quint16(65535)
                                   << 5;
    // A null local address makes the bind fail. That uses up attempts and ports like a refusal
    // does, but costs no pause.
    QTest::newRow("bind fails ten times") << 0 << quint16(0) << true << "Failed to bind TCP socket!"
                                          << quint16(49161) << 0;
}

void tst_SeccLink::connects()
{
    QFETCH(int, refusals);
    QFETCH(quint16, startPort);
    QFETCH(bool, nullLocal);
    QFETCH(QString, failure);
    QFETCH(quint16, lastPort);
    QFETCH(int, pauses);
    Rig rig;
    rig.secc->refusals = refusals;
    if (nullLocal)
        rig.local = QHostAddress();
    quint16 port = startPort;
    const ErrorCodeString result = rig.connect(port);
    QCOMPARE(result.errorString, failure);
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
    QCOMPARE(port, lastPort);
    QCOMPARE(rig.clock.countOf(SeccLink::retryPauseMs), pauses);
    // The total time must consist of the counted pauses alone, so a wait of another length would
    // show here.
    QCOMPARE(rig.clock.nowMs(), qint64(pauses) * SeccLink::retryPauseMs);
    if (failure.isEmpty()) {
        QCOMPARE(rig.secc->localPorts.last(), lastPort);
        QCOMPARE(rig.secc->connectAddress, rig.charger);
        QCOMPARE(rig.secc->connectPort, quint16(61851));
    }
}

void tst_SeccLink::laterConnectionsMoveOn()
{
    Rig rig;
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString());
    rig.socket.disconnect(0);
    QCOMPARE(rig.connect(port), ErrorCodeString());
    // The second connection doesn't reuse the port of the first, whose address pair the kernel may
    // still hold in TIME_WAIT on a real socket.
    QCOMPARE(rig.secc->localPorts, (QVector<quint16>{49152, 49153}));
}

void tst_SeccLink::cancelEndsTheConnect()
{
    Rig rig;
    rig.cancel.raise();
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString(2, "Forced to cancel communication!"));
    // The flag is looked at before the first attempt, so no port has been used.
    QVERIFY(rig.secc->localPorts.isEmpty());
    QVERIFY(!rig.cancel.isRaised());
}

void tst_SeccLink::readsOneWholeFrame_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QList<int>>("pieces");
    const QByteArray payload = QByteArray::fromHex("809a0211a0c1a2e3f4051c");
    QTest::newRow("in one piece") << payload << QList<int>{};
    QTest::newRow("header cut") << payload << QList<int>{3, 5};
    // The cut falls right behind the header, then inside the payload: 8, 2, 4 and the remaining 5
    // of 19 bytes.
    QTest::newRow("payload cut") << payload << QList<int>{8, 2, 4};
    // Eighteen sizes of one leave the nineteenth byte as the rest, so each piece is a single byte.
    QTest::newRow("byte by byte") << payload << ones(18);
    // More pieces than the window has rounds of 100 ms.
    QTest::newRow("31 pieces") << QByteArray::fromHex("809a0211a0c1a2e3f4051c4050d0e0f0a0b0c0d0e0f0a0")
                               << ones(30);
}

void tst_SeccLink::readsOneWholeFrame()
{
    QFETCH(QByteArray, payload);
    QFETCH(QList<int>, pieces);
    const QByteArray answer = frame(payload);
    Rig rig;
    // The lambda refers to locals of this function. They are declared before the rig and so
    // outlive the script that calls it.
    rig.secc->reply = [&](const QByteArray&, int) { return cut(answer, pieces); };
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString());
    QCOMPARE(rig.exchange(), ErrorCodeString());
    QCOMPARE(rig.received(), answer);
    QCOMPARE(rig.secc->request(0), requestFrame);
}

void tst_SeccLink::refusesAFrame_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("failure");
    // 02 and fd are still each other's inverse, so the version itself must be compared. The next
    // row keeps version 01 and breaks just the inverse.
    QTest::newRow("wrong version") << frame("\x80\x01", QByteArray::fromHex("02fd800100000002"))
                                   << "Received V2GTP header has a wrong version!";
    QTest::newRow("wrong inverse") << frame("\x80\x01", QByteArray::fromHex("01ff800100000002"))
                                   << "Received V2GTP header has a wrong version!";
    QTest::newRow("SDP type on TCP") << frame("\x80\x01", QByteArray::fromHex("01fe900100000002"))
                                     << "Received V2GTP header has a wrong payload type!";
    // 249 payload bytes and 8 of header make 257, one more than the buffer holds. The 248-byte row
    // below fills it exactly and must pass.
    QTest::newRow("length past the buffer") << frame(QByteArray(249, '\x80'))
                                            << "Received V2GTP payload does not fit the buffer!";
    // A limit check that adds the 8 header bytes in 32 bits would wrap to 7 and let this length
    // through.
    QTest::newRow("length 2^32-1") << frame("\x80", QByteArray::fromHex("01fe8001ffffffff"))
                                   << "Received V2GTP payload does not fit the buffer!";
    QTest::newRow("248 bytes fill the buffer") << frame(QByteArray(248, '\x80')) << QString();
    // Three bytes are announced and two arrive, so the link goes on waiting until the window is
    // over and reports it as missing data.
    QTest::newRow("payload shorter than announced") << frame("\x80\x01", QByteArray::fromHex("01fe800100000003"))
                                                    << "Failed to receive data!";
}

void tst_SeccLink::refusesAFrame()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    Rig rig;
    rig.secc->reply = [&](const QByteArray&, int) { return QList<QByteArray>{answer}; };
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString());
    const ErrorCodeString result = rig.exchange();
    QCOMPARE(result.errorString, failure);
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
}

void tst_SeccLink::silentChargerCostsTheWindow()
{
    Rig rig;
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString());
    QCOMPARE(rig.exchange(2000), ErrorCodeString(2, "Failed to receive data!"));
    // The window, in rounds of 100 ms.
    QCOMPARE(rig.clock.nowMs(), qint64(2000));
}

void tst_SeccLink::cancelEndsTheExchange()
{
    Rig rig;
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString());
    // Raised only after connecting, since connect() would have taken the flag for itself and ended
    // with the same error.
    rig.cancel.raise();
    QCOMPARE(rig.exchange(), ErrorCodeString(2, "Forced to cancel communication!"));
    QCOMPARE(rig.clock.nowMs(), qint64(0));
    QVERIFY(!rig.cancel.isRaised());
}

void tst_SeccLink::bytesAfterTheFrameAreDroppedNextTime()
{
    const QByteArray first = frame("\x80\x01");
    const QByteArray second = frame("\x80\x02\x03");
    Rig rig;
    rig.secc->reply = [&](const QByteArray&, int index) {
        // Five extra bytes arrive right behind the first frame. If they were still there at the
        // second exchange, they would be read as the start of its header and the version check
        // would fail.
        return index == 0 ? QList<QByteArray>{first + "stray"} : QList<QByteArray>{second};
    };
    quint16 port = 0;
    QCOMPARE(rig.connect(port), ErrorCodeString());
    QCOMPARE(rig.exchange(), ErrorCodeString());
    QCOMPARE(rig.received(), first);
    QCOMPARE(rig.exchange(), ErrorCodeString());
    QCOMPARE(rig.received(), second);
}

// A kernel socket against a peer on loopback: a response in more pieces
// than the window has rounds is still read whole, and after a failure the
// bytes that were on their way are gone before the next exchange.
void tst_SeccLink::readsOverLoopback_data()
{
    QTest::addColumn<LoopbackSecc::Answer>("first");
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QString>("failure");
    // A session setup response: 31 bytes.
    const QByteArray setup = frame(QByteArray::fromHex("809a0211a0c1a2e3f4051c4050d0e0f0a0b0c0d0e0f0a0"));
    // 31 bytes at 40 ms take about 1.2 s, well within the window of 2 s.
    QTest::newRow("one byte per 40 ms") << LoopbackSecc::trickled(setup, 40) << 2000 << setup << QString();
    // 18 bytes are the header and 10 of the 23 payload bytes it announces. The peer sends no more,
    // so the shorter window just keeps the test quick.
    QTest::newRow("ten of 23 payload bytes")
        << LoopbackSecc::Answer{{setup.left(18), 0, false}} << 500 << QByteArray() << "Failed to receive data!";
    // The header is refused at once, while its 23 payload bytes (0x17) come later. They must not
    // be taken for the next response.
    QTest::newRow("a wrong version, its payload after the failure")
        << LoopbackSecc::Answer{{QByteArray::fromHex("02fd800100000017"), 0, false}, {setup.mid(8), 0, true}} << 2000
        << QByteArray() << "Received V2GTP header has a wrong version!";
}

void tst_SeccLink::readsOverLoopback()
{
    QFETCH(LoopbackSecc::Answer, first);
    QFETCH(int, windowMs);
    QFETCH(QByteArray, received);
    QFETCH(QString, failure);
    const QByteArray next = frame("\x80\x02\x03");
    LoopbackSecc secc({first, LoopbackSecc::Answer{{next, 0, false}}});
    QVERIFY(secc.port() != 0);
    LinuxTcpSocket socket;
    // Port 0 lets the kernel choose a free one, so the test can't collide with other programs.
    QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
    QVERIFY(socket.connectTo(QHostAddress::LocalHost, secc.port(), 5000));
    SteadyClock clock;
    CancelFlag cancel;
    SeccLink link(clock, cancel);
    std::array<quint8, 256> response{};
    size_t size = 0;
    const auto exchange = [&](int timeoutMs) {
        // Cleared for each call, so a size left from the first exchange can't make the second look
        // complete.
        size = 0;
        return link.exchange(socket, reinterpret_cast<const quint8*>(requestFrame.constData()),
                             size_t(requestFrame.size()), response.data(), response.size(), size, timeoutMs, true);
    };
    const auto answer = [&] { return QByteArray(reinterpret_cast<const char*>(response.data()), int(size)); };

    const ErrorCodeString result = exchange(windowMs);
    QCOMPARE(result.errorString, failure);
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
    if (failure.isEmpty())
        QCOMPARE(answer(), received);
    // Whatever of the first answer was still to come has reached this side.
    secc.release();
    // The next exchange may only start when the leftovers have arrived. Without this wait they
    // could come in after the link has dropped old bytes, and the result would depend on timing.
    QVERIFY(secc.waitDelivered(1, 5000));
    QCOMPARE(exchange(2000), ErrorCodeString());
    QCOMPARE(answer(), next);
}

ORVANE_TEST_GUILESS_MAIN(tst_SeccLink)
#include "tst_SeccLink.moc"
