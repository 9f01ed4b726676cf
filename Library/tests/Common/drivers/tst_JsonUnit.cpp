#include "Common/drivers/JsonUnit.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/HandshakeDigest.h"
#include "Sim/SimClock.h"

#include "helpers/ScriptedUnit.h"
#include "helpers/ThreadedJsonHost.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString loopback = QStringLiteral("127.0.0.1");

// Answers every request at once with success.
QByteArray answerAll(const QJsonObject& request)
{
    return ScriptedUnit::reply(request);
}

QByteArray silent(const QJsonObject&)
{
    return QByteArray();
}

std::unique_ptr<JsonUnit> connectedTo(quint16 port)
{
    auto unit = std::make_unique<JsonUnit>(loopback);
    unit->setServerPort(port);
    unit->connectToHostWithSyncTimeout(5000);
    return unit;
}

QTcpSocket* socketOf(JsonUnit& unit)
{
    return unit.findChild<QTcpSocket*>();
}

// One completion of an asynchronous request.
struct Completion
{
    int calls = 0;
    ErrorCodeString err;
    QJsonObject reply;
    qint64 afterMs = -1;

    JsonUnit::ErrorJsonLambda callback(const QElapsedTimer* clock = nullptr)
    {
        return [this, clock](const ErrorCodeString& e, const QJsonObject& r) {
            ++calls;
            err = e;
            reply = r;
            if (clock)
                afterMs = clock->elapsed();
        };
    }
};

int droppedPackets = 0;
QtMessageHandler previousHandler = nullptr;
void countDrops(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("JSON packet dropped")))
        ++droppedPackets;
    previousHandler(type, context, message);
}
}

class tst_JsonUnit : public QObject
{
    Q_OBJECT

private slots:
    void requestsWhileUnconnected();
    void uuidOfTheRequest_data();
    void uuidOfTheRequest();
    void errorOfAReply_data();
    void errorOfAReply();
    void repliesInOneReadAndSplit();
    void partialPacketDropped();
    void blockingTimeOut_data();
    void blockingTimeOut();
    void asyncTimeOutAndLateReply();
    void blockingCallFromAReplyCallback();
    void destroyedClientCallsNothing();
    void timedConnect();
    void handshakeWithTheUnit();
    void elevatedAccessWithTheUnit();
    void exchangedClientsKeepTheirRequests();
};

void tst_JsonUnit::requestsWhileUnconnected()
{
    JsonUnit unit(loopback);
    Completion done;
    QCOMPARE(unit.asyncSendRecievePacket({{"command", "misc"}}, 1000, done.callback()), QString());
    // Reported before the call returns.
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.err, ErrorCodeString(502, "Not connected to a host"));
    QCOMPARE(done.reply, (QJsonObject{{"errorCode", 502}, {"errorString", "Not connected to a host"}}));

    QJsonObject untouched{{"kept", true}};
    QCOMPARE(unit.blockingSendRecievePacket({{"command", "misc"}}, &untouched, 1000).errorCode, 502);
    QCOMPARE(untouched, (QJsonObject{{"kept", true}}));
}

void tst_JsonUnit::uuidOfTheRequest_data()
{
    QTest::addColumn<QJsonValue>("given"); // undefined: none given
    QTest::addColumn<bool>("kept");
    QTest::newRow("text kept") << QJsonValue("ABCDEF01-2345-6789-abcd-ef0123456789") << true;
    QTest::newRow("any text kept") << QJsonValue("not a uuid") << true;
    QTest::newRow("number replaced") << QJsonValue(5) << false;
    QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << false;
}

void tst_JsonUnit::uuidOfTheRequest()
{
    QFETCH(QJsonValue, given);
    QFETCH(bool, kept);

    ScriptedUnit peer(answerAll);
    const auto unit = connectedTo(peer.port());
    QJsonObject message{{"command", "misc"}, {"type", "beep"}};
    if (!given.isUndefined())
        message.insert("uuid", given);

    QJsonObject reply;
    QCOMPARE(unit->blockingSendRecievePacket(message, &reply).errorCode, 0);
    const QString sent = peer.requests().value(0).value("uuid").toString();
    if (kept) {
        QCOMPARE(sent, given.toString());
    } else {
        const QRegularExpression canonical(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY2(canonical.match(sent).hasMatch(), qPrintable(sent));
    }
    QCOMPARE(reply.value("uuid").toString(), sent);
}

void tst_JsonUnit::errorOfAReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<ErrorCodeString>("err");
    QTest::newRow("success") << QJsonObject{{"errorCode", 0}, {"errorString", ""}} << ErrorCodeString();
    QTest::newRow("unit's error") << QJsonObject{{"errorCode", 304}, {"errorString", "Unknown type"}}
                                  << ErrorCodeString(304, "Unknown type");
    QTest::newRow("no errorCode") << QJsonObject{{"errorString", "x"}}
                                  << ErrorCodeString(305, "Missing errorCode field");
    QTest::newRow("errorCode as text") << QJsonObject{{"errorCode", "0"}}
                                       << ErrorCodeString(4, "ErrorCode was not an integer");
    QTest::newRow("no errorString") << QJsonObject{{"errorCode", 6}} << ErrorCodeString(6, "");
    QTest::newRow("errorString not text") << QJsonObject{{"errorCode", 6}, {"errorString", 1}}
                                          << ErrorCodeString(6, "");
    QTest::newRow("fractional code") << QJsonObject{{"errorCode", 2.5}} << ErrorCodeString(0, "");
}

void tst_JsonUnit::errorOfAReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(ErrorCodeString, err);
    QCOMPARE(JsonUnit::getErrorCodeString(reply), err);
}

void tst_JsonUnit::repliesInOneReadAndSplit()
{
    ScriptedUnit peer(silent);
    const auto unit = connectedTo(peer.port());
    Completion first, second, third;
    const QString uuid1 = unit->asyncSendRecievePacket({{"command", "a"}}, 5000, first.callback());
    const QString uuid2 = unit->asyncSendRecievePacket({{"command", "b"}}, 5000, second.callback());
    const QString uuid3 = unit->asyncSendRecievePacket({{"command", "c"}}, 5000, third.callback());
    QTRY_COMPARE(peer.requests().size(), 3);

    // Second answered before first, both in one write: both complete.
    peer.send(ScriptedUnit::frame({{"uuid", uuid2}, {"errorCode", 0}, {"n", 2}})
              + ScriptedUnit::frame({{"uuid", uuid1}, {"errorCode", 0}, {"n", 1}}));
    QTRY_COMPARE(first.calls, 1);
    QCOMPARE(second.calls, 1);
    QCOMPARE(first.reply.value("n").toInt(), 1);
    QCOMPARE(second.reply.value("n").toInt(), 2);

    // A reply in two parts completes when its zero byte comes.
    const QByteArray whole = ScriptedUnit::frame({{"uuid", uuid3}, {"errorCode", 0}, {"n", 3}});
    QSignalSpy reads(socketOf(*unit), &QTcpSocket::readyRead);
    peer.send(whole.left(10));
    QVERIFY(reads.wait());
    QCOMPARE(third.calls, 0);
    peer.send(whole.mid(10));
    QTRY_COMPARE(third.calls, 1);
    QCOMPARE(third.reply.value("n").toInt(), 3);
}

// The remainder of a packet is dropped 100 ms after the last read that left
// it, once; what comes after it starts a new packet.
void tst_JsonUnit::partialPacketDropped()
{
    ScriptedUnit peer(silent);
    const auto unit = connectedTo(peer.port());
    Completion done;
    const QString uuid = unit->asyncSendRecievePacket({{"command", "a"}}, 10000, done.callback());
    QTRY_COMPARE(peer.requests().size(), 1);
    const QByteArray whole = ScriptedUnit::frame({{"uuid", uuid}, {"errorCode", 0}});

    droppedPackets = 0;
    previousHandler = qInstallMessageHandler(countDrops);
    QElapsedTimer clock;
    QSignalSpy reads(socketOf(*unit), &QTcpSocket::readyRead);
    clock.start();
    peer.send(whole.left(12));
    QVERIFY(reads.wait());
    QTRY_COMPARE(droppedPackets, 1);
    // The read comes after the send, so this is the least the drop waited.
    const qint64 droppedAfter = clock.elapsed();

    // The rest alone is no packet: the request stays pending.
    peer.send(whole.mid(12));
    QVERIFY(reads.wait());
    peer.send(whole);
    QTRY_COMPARE(done.calls, 1);
    qInstallMessageHandler(previousHandler);

    QCOMPARE(done.err.errorCode, 0);
    QCOMPARE(droppedPackets, 1);
    QVERIFY2(droppedAfter >= 95, qPrintable(QString::number(droppedAfter)));
}

void tst_JsonUnit::blockingTimeOut_data()
{
    QTest::addColumn<bool>("hangUp");
    QTest::newRow("silent unit") << false;
    QTest::newRow("unit hangs up") << true;
}

// The wait is measured on the client's clock: a silent unit lets the time-out
// pass on it once it has the request, a dropped connection is waited out on
// it. Either way the call ends as the clock reaches the time-out, not before
// and not after.
void tst_JsonUnit::blockingTimeOut()
{
    QFETCH(bool, hangUp);
    const int timeoutMs = 200;
    const auto clock = std::make_shared<SimClock>();
    ScriptedUnit peer([hangUp, clock, timeoutMs](const QJsonObject&) {
        if (hangUp)
            return ScriptedUnit::hangUp();
        clock->advance(timeoutMs);
        return QByteArray();
    });
    const auto unit = connectedTo(peer.port());
    unit->setClock(clock);

    QJsonObject reply{{"stale", true}};
    const ErrorCodeString err = unit->blockingSendRecievePacket({{"command", "misc"}}, &reply, timeoutMs);

    QCOMPARE(err, ErrorCodeString(307, "Request timed out"));
    QCOMPARE(reply, QJsonObject());
    QCOMPARE(clock->nowMs(), qint64(timeoutMs));
}

void tst_JsonUnit::asyncTimeOutAndLateReply()
{
    ScriptedUnit peer(silent);
    const auto unit = connectedTo(peer.port());
    const int timeoutMs = 150;
    QElapsedTimer clock;
    Completion late;
    clock.start();
    const QString uuid = unit->asyncSendRecievePacket({{"command", "a"}}, timeoutMs, late.callback(&clock));
    // A timer of the same length started after the request finds it timed
    // out: its time-out is not put off, however busy the machine.
    int callsWhenDue = -1;
    QTimer::singleShot(timeoutMs, Qt::PreciseTimer, unit.get(), [&] { callsWhenDue = late.calls; });
    QTRY_VERIFY(callsWhenDue >= 0);
    QCOMPARE(callsWhenDue, 1);
    QCOMPARE(late.calls, 1);
    QCOMPARE(late.err, ErrorCodeString(307, "Request timed out"));
    QCOMPARE(late.reply, QJsonObject());
    QVERIFY2(late.afterMs >= timeoutMs, qPrintable(QString::number(late.afterMs)));

    // Its reply, when it comes, is ignored; the next one in the stream is not.
    Completion next;
    const QString nextUuid = unit->asyncSendRecievePacket({{"command", "b"}}, 5000, next.callback());
    peer.send(ScriptedUnit::frame({{"uuid", uuid}, {"errorCode", 0}})
              + ScriptedUnit::frame({{"uuid", nextUuid}, {"errorCode", 0}}));
    QTRY_COMPARE(next.calls, 1);
    QCOMPARE(late.calls, 1);
}

// Ready-read is not raised again while a reply callback runs, so a blocking
// call made there reads the socket itself.
void tst_JsonUnit::blockingCallFromAReplyCallback()
{
    ScriptedUnit peer(answerAll);
    const auto unit = connectedTo(peer.port());
    bool done = false;
    ErrorCodeString inner(-1, "not run");
    unit->asyncSendRecievePacket({{"command", "a"}}, 5000, [&](const ErrorCodeString&, const QJsonObject&) {
        inner = unit->blockingSendRecievePacket({{"command", "b"}}, nullptr, 2000);
        done = true;
    });
    QTRY_VERIFY(done);
    QCOMPARE(inner, ErrorCodeString());
}

void tst_JsonUnit::destroyedClientCallsNothing()
{
    ScriptedUnit peer(silent);
    auto doomed = connectedTo(peer.port());
    const auto survivor = connectedTo(peer.port());
    Completion discarded, reported;
    doomed->asyncSendRecievePacket({{"command", "a"}}, 20, discarded.callback());
    doomed.reset();
    survivor->asyncSendRecievePacket({{"command", "a"}}, 60, reported.callback());
    QTRY_COMPARE(reported.calls, 1);
    QCOMPARE(discarded.calls, 0);
}

void tst_JsonUnit::timedConnect()
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    JsonUnit unit(loopback);
    unit.setServerPort(closedPort);
    QList<ErrorCodeString> answers;
    const auto record = [&answers](const ErrorCodeString& err) { answers.append(err); };
    QElapsedTimer clock;
    clock.start();
    unit.connectToHostWithAsyncTimeout(150, record);
    QTRY_COMPARE(answers.size(), 1);
    QVERIFY(clock.elapsed() >= 150);
    QCOMPARE(unit.isConnected(), false);
    QCOMPARE(answers.first(), ErrorCodeString(501, "Failed to connect"));

    // A successful attempt answers after the signal, once.
    ScriptedUnit peer(answerAll);
    unit.setServerPort(peer.port());
    QSignalSpy connected(&unit, &JsonUnit::connected);
    int signalsAtAnswer = -1;
    unit.connectToHostWithAsyncTimeout(5000, [&](const ErrorCodeString& err) {
        record(err);
        signalsAtAnswer = connected.count();
    });
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.last(), ErrorCodeString());
    QCOMPARE(signalsAtAnswer, 1);
    QVERIFY(unit.isConnected());
    QCOMPARE(unit.blockingSendRecievePacket({{"command", "misc"}}).errorCode, 0);
    QCOMPARE(answers.size(), 2);

    QSignalSpy disconnected(&unit, &JsonUnit::disconnected);
    unit.disconnectFromHost();
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!unit.isConnected());
}

void tst_JsonUnit::handshakeWithTheUnit()
{
    ThreadedJsonHost<> host;
    const auto unit = connectedTo(host.port());
    QCOMPARE(unit->handshake(false), ErrorCodeString());
    QCOMPARE(unit->handshake(true), ErrorCodeString());

    ErrorCodeString asyncResult(-1, "not answered");
    unit->asyncHandshake(true, 2000, [&](const ErrorCodeString& err) { asyncResult = err; });
    QTRY_COMPARE(asyncResult, ErrorCodeString());

    // The unit's refusal passes through: this connection's unit end holds the
    // marker it had when the connection came.
    HandshakeDigest::setMarker(QStringLiteral("q9Z#x"));
    const ErrorCodeString refused = unit->handshake(false);
    HandshakeDigest::setMarker(QString());
    QCOMPARE(refused, ErrorCodeString(4, R"(Bad data: "data" is incorrect)"));
}

void tst_JsonUnit::elevatedAccessWithTheUnit()
{
    ThreadedJsonHost<> host;
    const QJsonObject probe{{"command", "elevated"}, {"type", "noSuchType"}};

    const auto blocking = connectedTo(host.port());
    QCOMPARE(blocking->blockingSendRecievePacket(probe).errorCode, 303);
    QCOMPARE(blocking->requestElevatedAccess(), ErrorCodeString());
    QCOMPARE(blocking->blockingSendRecievePacket(probe).errorCode, 304);

    const auto async = connectedTo(host.port());
    ErrorCodeString result(-1, "not answered");
    async->asyncRequestElevatedAccess(2000, [&](const ErrorCodeString& err) { result = err; });
    QTRY_COMPARE(result, ErrorCodeString());
    QCOMPARE(async->blockingSendRecievePacket(probe).errorCode, 304);
}

// After the exchange each client holds the other's connection with its
// pending requests: a reply and a time-out reach them though the former
// holder is gone.
void tst_JsonUnit::exchangedClientsKeepTheirRequests()
{
    ScriptedUnit answering(answerAll);
    ScriptedUnit quiet(silent);
    auto former = connectedTo(answering.port());
    JsonUnit holder(loopback);
    holder.setServerPort(quiet.port());
    QVERIFY(holder.connectToHostWithSyncTimeout(5000));

    Completion answered, unanswered;
    former->asyncSendRecievePacket({{"command", "a"}}, 5000, answered.callback());
    holder.asyncSendRecievePacket({{"command", "a"}}, 100, unanswered.callback());
    holder = *former;
    QCOMPARE(holder.getServerPort(), answering.port());
    QCOMPARE(former->getServerPort(), quiet.port());

    // The quiet connection's request now belongs to former; it ends there.
    QTRY_COMPARE(unanswered.calls, 1);
    QCOMPARE(unanswered.err.errorCode, 307);
    former.reset();
    QTRY_COMPARE(answered.calls, 1);
    QCOMPARE(answered.err, ErrorCodeString());
    QCOMPARE(holder.blockingSendRecievePacket({{"command", "b"}}).errorCode, 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonUnit)
#include "tst_JsonUnit.moc"
