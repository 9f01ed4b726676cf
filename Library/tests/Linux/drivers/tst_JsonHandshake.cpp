#include "Common/drivers/HandshakeDigest.h"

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

int code(const QJsonObject& reply)
{
    return reply.value("errorCode").toInt(-1);
}
}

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
    void wrongCaseRefused();
    void replayRefused();
    void replayFromAnotherConnectionRefused();
    void staleChallengeRefused();
    void oneResponsePerChallenge();
    void laterWrongResponseKeepsAccess();
    void selectors_data();
    void selectors();
    void failedResponseDelaysTheConnection();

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
    QCOMPARE(::code(reply), code);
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
    QCOMPARE(code(peer.request({{"command", "handshake"}, {"data", builtIn}})), 4);
    QCOMPARE(code(peer.request({{"command", "handshake"}, {"data", configured}})), 0);
    QCOMPARE(code(peer.request({{"command", "handshake"}})), 305);
    QCOMPARE(code(peer.request({{"command", "handshake"}, {"data", 1}})), 306);

    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge, QStringLiteral("q9Z#x")));
    QCOMPARE(code(answer(peer, digest)), 0);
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
    QCOMPARE(code(peer.request({{"command", "elevatedCommand"}, {"type", "noSuchType"}})), 304);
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

void tst_JsonHandshake::wrongCaseRefused()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    const QJsonObject reply = answer(peer, digest.toUpper());
    QCOMPARE(code(reply), 4);
    QCOMPARE(reply.value("errorString").toString(), QStringLiteral(R"(Bad data: "data" is incorrect)"));
    QCOMPARE(elevatedProbe(peer), 303);
}

void tst_JsonHandshake::replayRefused()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    QCOMPARE(code(answer(peer, digest)), 0);
    QCOMPARE(code(answer(peer, digest)), 4);
}

void tst_JsonHandshake::replayFromAnotherConnectionRefused()
{
    JsonTestHost host(quick());
    JsonTestPeer first(host.port());
    const Challenge c = start(first);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    QCOMPARE(code(answer(first, digest)), 0);

    JsonTestPeer second(host.port());
    start(second);
    QCOMPARE(code(answer(second, digest)), 4);
    QCOMPARE(elevatedProbe(second), 303);
}

void tst_JsonHandshake::staleChallengeRefused()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const Challenge first = start(peer);
    const Challenge second = start(peer);
    const QString stale = oracle(responseText(first.uuid, first.challenge));
    if (stale.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    QCOMPARE(code(answer(peer, stale)), 4);
    QCOMPARE(elevatedProbe(peer), 303);

    // The digest must carry the uuid of the start that drew the challenge.
    const Challenge third = start(peer);
    QCOMPARE(code(answer(peer, oracle(responseText(second.uuid, third.challenge)))), 4);

    start(peer);
    const Challenge fifth = start(peer);
    QCOMPARE(code(answer(peer, oracle(responseText(fifth.uuid, fifth.challenge)))), 0);
}

// A wrong guess spends the challenge: the right digest after it is refused too.
void tst_JsonHandshake::oneResponsePerChallenge()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    QCOMPARE(code(answer(peer, QString(64, QLatin1Char('0')))), 4);
    QCOMPARE(code(answer(peer, digest)), 4);
    QCOMPARE(elevatedProbe(peer), 303);
}

void tst_JsonHandshake::laterWrongResponseKeepsAccess()
{
    JsonTestHost host(quick());
    JsonTestPeer peer(host.port());
    const Challenge c = start(peer);
    const QString digest = oracle(responseText(c.uuid, c.challenge));
    if (digest.isEmpty())
        QSKIP(qPrintable(KeccakOracle::instance().skipReason()));
    QCOMPARE(code(answer(peer, digest)), 0);
    start(peer);
    QCOMPARE(code(answer(peer, QStringLiteral("nope"))), 4);
    QCOMPARE(elevatedProbe(peer), 304);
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
    QCOMPARE(::code(reply), code);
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
    QCOMPARE(code(first), 4);
    QCOMPARE(peer.next().value("uuid").toString(), behind);
}

QTEST_GUILESS_MAIN(tst_JsonHandshake)
#include "tst_JsonHandshake.moc"
