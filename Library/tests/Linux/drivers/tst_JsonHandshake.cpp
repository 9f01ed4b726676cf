#include "Common/drivers/HandshakeDigest.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"

#include "helpers/JsonTestHost.h"
#include "helpers/JsonTestPeer.h"
#include "helpers/KeccakOracle.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace {
// The built-in marker, written out here rather than taken from the code.
const QString marker = QStringLiteral("Rv3kT");
const QString loopback = QStringLiteral("127.0.0.1");

JsonClientSettings quick()
{
    JsonClientSettings settings;
    settings.failedResponseDelayMs = 0;
    return settings;
}

QString responseText(const QString& uuid, const QString& challenge, const QString& m = marker)
{
    // Both ends see 127.0.0.1 on an IPv4 loopback socket.
    return uuid + m + loopback + m + challenge + m + challenge + m + loopback + m;
}

struct Challenge
{
    QString uuid;
    QString challenge;
};

Challenge start(JsonTestPeer& peer)
{
    const QString uuid = JsonTestPeer::newUuid();
    const QJsonObject reply = peer.request({{"uuid", uuid}, {"command", "elevateAccess"}, {"type", "start"}});
    return {uuid, reply.value("data").toString()};
}

QJsonObject answer(JsonTestPeer& peer, const QString& digest)
{
    return peer.request({{"command", "elevateAccess"}, {"type", "response"}, {"data", digest}});
}

// 303 while the elevated family is closed, 304 (unknown type) once it is open.
int elevatedProbe(JsonTestPeer& peer)
{
    return peer.request({{"command", "elevated"}, {"type", "noSuchType"}}).value("errorCode").toInt();
}

// One move of a client in the challenge exchange, and the code it expects.
enum Action {
    Start,     // asks for a challenge
    Right,     // the digest for the latest challenge
    Upper,     // the same in upper case
    First,     // the digest for the connection's first challenge
    OtherUuid, // the latest challenge with the first start's uuid
    Wrong,     // a digest of nothing in particular
    Probe,     // an elevated command: 303 closed, 304 open
};
struct Step
{
    Action action;
    int code = 0;
};
}

Q_DECLARE_METATYPE(QVector<Step>)

class tst_JsonHandshake : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { HandshakeDigest::setMarker(QString()); }
    void handshake_data();
    void handshake();
    void handshakeFollowsTheMarkerSetting();
    void elevatedAccessGranted();
    void challengesAreFreshAndWellFormed();
    void challengeResponses_data();
    void challengeResponses();
    void replayFromAnotherConnectionRefused();
    void selectors_data();
    void selectors();
    void failedResponseDelaysTheConnection();
    void readingResumesAfterTheDelay();

private:
    static QString oracle(const QString& text) { return KeccakOracle::instance().digest(text); }
};

void tst_JsonHandshake::handshake_data()
{
    QTest::addColumn<QString>("text"); // digested by the oracle
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<int>("code");
    QTest::newRow("dotted address") << loopback + marker << false << 0;
    QTest::newRow("mapped address") << "::ffff:" + loopback + marker << false << 0;
    QTest::newRow("upper-case digest") << loopback + marker << true << 4;
    QTest::newRow("another address") << "127.0.0.2" + marker << false << 4;
    QTest::newRow("no marker") << loopback << false << 4;
    QTest::newRow("marker first") << marker + loopback << false << 4;
}

void tst_JsonHandshake::handshake()
{
    QFETCH(QString, text);
    QFETCH(bool, upperCase);
    QFETCH(int, code);

    QString digest = oracle(text);
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    if (upperCase)
        digest = digest.toUpper();

    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const QJsonObject reply = peer.request({{"command", "handshake"}, {"data", digest}});
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), code ? QStringLiteral(R"(Bad data: "data" is incorrect)") : "");
    // The handshake opens nothing.
    QCOMPARE(elevatedProbe(peer), 303);
}

void tst_JsonHandshake::handshakeFollowsTheMarkerSetting()
{
    const QString builtIn = oracle(loopback + marker);
    const QString configured = oracle(loopback + QStringLiteral("q9Z#x"));
    if (configured.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));

    HandshakeDigest::setMarker(QStringLiteral("q9Z#x"));
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    QCOMPARE(replyCode(peer.request({{"command", "handshake"}, {"data", builtIn}})), 4);
    QCOMPARE(replyCode(peer.request({{"command", "handshake"}, {"data", configured}})), 0);
    QCOMPARE(replyCode(peer.request({{"command", "handshake"}})), 305);
    QCOMPARE(replyCode(peer.request({{"command", "handshake"}, {"data", 1}})), 306);

    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge, QStringLiteral("q9Z#x")));
    QCOMPARE(replyCode(answer(peer, digest)), 0);
}

void tst_JsonHandshake::elevatedAccessGranted()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    QCOMPARE(elevatedProbe(peer), 303);

    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    const QJsonObject reply = answer(peer, digest);
    QCOMPARE(reply, (QJsonObject{{"uuid", reply.value("uuid")}, {"errorCode", 0}, {"errorString", ""}}));

    QCOMPARE(elevatedProbe(peer), 304);
    QCOMPARE(replyCode(peer.request({{"command", "elevatedCommand"}, {"type", "noSuchType"}})), 304);
    QCOMPARE(peer.request({{"command", "elevated"}}).value("errorString").toString(),
             QStringLiteral(R"(Missing field: "type")"));

    // A new connection starts without it.
    JsonTestPeer again(host.port());
    QCOMPARE(elevatedProbe(again), 303);
}

void tst_JsonHandshake::challengesAreFreshAndWellFormed()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{256}$"));
    QSet<QString> seen;
    for (int i = 0; i < 8; ++i) {
        const QString challenge = start(peer).challenge;
        QVERIFY2(form.match(challenge).hasMatch(), qPrintable(challenge));
        seen.insert(challenge);
    }
    QCOMPARE(seen.size(), 8);
}

void tst_JsonHandshake::challengeResponses_data()
{
    QTest::addColumn<QVector<Step>>("script");
    QTest::newRow("granted") << QVector<Step>{{Start}, {Right, 0}, {Probe, 304}};
    QTest::newRow("upper-case digest") << QVector<Step>{{Start}, {Upper, 4}, {Probe, 303}};
    QTest::newRow("replayed") << QVector<Step>{{Start}, {Right, 0}, {Right, 4}, {Probe, 304}};
    QTest::newRow("stale challenge") << QVector<Step>{{Start}, {Start}, {First, 4}, {Probe, 303}};
    QTest::newRow("second of two starts") << QVector<Step>{{Start}, {Start}, {Right, 0}, {Probe, 304}};
    QTest::newRow("uuid of another start") << QVector<Step>{{Start}, {Start}, {OtherUuid, 4}, {Probe, 303}};
    QTest::newRow("a wrong guess spends the challenge")
        << QVector<Step>{{Start}, {Wrong, 4}, {Right, 4}, {Probe, 303}, {Start}, {Right, 0}};
    QTest::newRow("wrong after granted keeps access")
        << QVector<Step>{{Start}, {Right, 0}, {Start}, {Wrong, 4}, {Probe, 304}};
}

void tst_JsonHandshake::challengeResponses()
{
    QFETCH(QVector<Step>, script);
    if (!KeccakOracle::instance().available())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));

    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    QVector<Challenge> starts;
    for (const Step& step : script) {
        QString digest;
        switch (step.action) {
        case Start:
            starts << start(peer);
            continue;
        case Probe:
            QCOMPARE(elevatedProbe(peer), step.code);
            continue;
        case Right:
            digest = oracle(responseText(starts.last().uuid, starts.last().challenge));
            break;
        case Upper:
            digest = oracle(responseText(starts.last().uuid, starts.last().challenge)).toUpper();
            break;
        case First:
            digest = oracle(responseText(starts.first().uuid, starts.first().challenge));
            break;
        case OtherUuid:
            digest = oracle(responseText(starts.first().uuid, starts.last().challenge));
            break;
        case Wrong:
            digest = QString(64, QLatin1Char('0'));
            break;
        }
        const QJsonObject reply = answer(peer, digest);
        QCOMPARE(replyCode(reply), step.code);
        QCOMPARE(reply.value("errorString").toString(),
                 step.code ? QStringLiteral(R"(Bad data: "data" is incorrect)") : QString());
    }
}

void tst_JsonHandshake::replayFromAnotherConnectionRefused()
{
    JsonTestHost host(quick());
    JsonTestPeer first(host.port());
    const Challenge c = start(first);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    QCOMPARE(replyCode(answer(first, digest)), 0);

    JsonTestPeer second(host.port());
    start(second);
    QCOMPARE(replyCode(answer(second, digest)), 4);
    QCOMPARE(elevatedProbe(second), 303);
}

void tst_JsonHandshake::selectors_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("response before any start")
        << QJsonObject{{"command", "elevateAccess"}, {"type", "response"}, {"data", "x"}} << 304 << "Unknown type";
    QTest::newRow("Start capitalised") << QJsonObject{{"command", "elevateAccess"}, {"type", "Start"}} << 304
                                       << "Unknown type";
    QTest::newRow("no type") << QJsonObject{{"command", "elevateAccess"}} << 305 << R"(Missing field: "type")";
    QTest::newRow("type a number") << QJsonObject{{"command", "elevateAccess"}, {"type", 1}} << 306
                                   << R"(Wrong field type: "type" must be a String)";
}

void tst_JsonHandshake::selectors()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const QJsonObject reply = peer.request(request);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
}

// The refusal comes late, and what was sent behind it waits for it.
void tst_JsonHandshake::failedResponseDelaysTheConnection()
{
    JsonClientSettings settings;
    settings.failedResponseDelayMs = 150;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());

    const QString wrong = JsonTestPeer::newUuid();
    const QString behind = JsonTestPeer::newUuid();
    QElapsedTimer clock;
    clock.start();
    peer.sendRaw(QJsonDocument(QJsonObject{{"uuid", wrong}, {"command", "handshake"}, {"data", "00"}}).toJson() + '\0'
                 + QJsonDocument(QJsonObject{{"uuid", behind}, {"command", "get"}, {"type", "softwareRev"}}).toJson()
                 + '\0');
    const QJsonObject first = peer.next();
    QVERIFY(clock.elapsed() >= 150);
    QCOMPARE(first.value("uuid").toString(), wrong);
    QCOMPARE(replyCode(first), 4);
    QCOMPARE(peer.next().value("uuid").toString(), behind);
}

// More than one read's worth arrives while the connection reads nothing.
void tst_JsonHandshake::readingResumesAfterTheDelay()
{
    JsonClientSettings settings;
    settings.failedResponseDelayMs = 50;
    settings.readChunkSize = 256;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());

    peer.send({{"uuid", JsonTestPeer::newUuid()}, {"command", "handshake"}, {"data", "00"}});
    QStringList uuids;
    for (int i = 0; i < 40; ++i) {
        uuids << JsonTestPeer::newUuid();
        peer.send({{"uuid", uuids.last()}, {"command", "get"}, {"type", "softwareRev"}});
    }
    QCOMPARE(replyCode(peer.next()), 4);
    for (const QString& uuid : uuids)
        QCOMPARE(peer.next().value("uuid").toString(), uuid);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonHandshake)
#include "tst_JsonHandshake.moc"
