#include "helpers/JsonTestHost.h"
#include "helpers/TestRegistry.h"
#include "helpers/JsonTestPeer.h"
#include "helpers/LogCounter.h"

#include <QJsonArray>
#include <QThread>
#include <QTest>

namespace {
const QString goodUuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

QByteArray frame(const char* json)
{
    return QByteArray(json) + '\0';
}

QJsonObject clientSoftwareName(const QString& uuid = goodUuid)
{
    return {{"uuid", uuid}, {"command", "get"}, {"type", "softwareName"}};
}
}

class tst_I_JsonClient : public QObject
{
    Q_OBJECT

private slots:
    void envelope_data();
    void envelope();
    void valueReplies();
    void malformedFramesGetNoReply_data();
    void malformedFramesGetNoReply();
    void framesInOneSegmentAnsweredInOrder();
    void frameSplitOverReads();
    void partialFrameDroppedOnce();
    void fieldChecks_data();
    void fieldChecks();
    void oversizedFrameDropsPeer_data();
    void oversizedFrameDropsPeer();
    void frameSizeBoundary_data();
    void frameSizeBoundary();
    void objectOutlivesPeerByTheDelay();
    void disconnectFromHostFromAnotherThread();
};

void tst_I_JsonClient::envelope_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("uuid");

    const QString u = goodUuid;
    QTest::newRow("no uuid") << frame(R"({"command":"get","type":"softwareName"})") << 300
                             << R"(Missing field: "uuid")" << "";
    QTest::newRow("uuid a number") << frame(R"({"uuid":5,"command":"get","type":"softwareName"})") << 301
                                   << R"(Wrong field type: "uuid" must be a string)" << "";
    QTest::newRow("uuid null") << frame(R"({"uuid":null,"command":"get"})") << 301
                               << R"(Wrong field type: "uuid" must be a string)" << "";
    QTest::newRow("uuid of four groups")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-70867728950e","command":"get","type":"softwareName"})") << 302
        << R"(Bad data: "uuid" must be in the form )" << "";
    QTest::newRow("uuid with a non-hex digit")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950g","command":"get"})") << 302
        << R"(Bad data: "uuid" must be in the form )" << "";
    QTest::newRow("uuid with trailing text")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e ","command":"get"})") << 302
        << R"(Bad data: "uuid" must be in the form )" << "";
    QTest::newRow("no command") << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e"})") << 305
                                << R"(Missing field: "command")" << u;
    QTest::newRow("command a number") << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":1})")
                                      << 306 << R"(Wrong field type: "command" must be a String)" << u;
    QTest::newRow("command capitalised")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"Get","type":"softwareName"})") << 303
        << "Unsupported JSON command" << u;
    QTest::newRow("unknown command") << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"x"})")
                                     << 303 << "Unsupported JSON command" << u;
    // Only a program that serves a waveform folder knows the command.
    QTest::newRow("waveforms without a folder")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"waveforms","type":"getNames"})") << 303
        << "Unsupported JSON command" << u;
    QTest::newRow("elevated without access")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"elevated","type":"getStatus"})") << 303
        << "Unsupported JSON command" << u;
    QTest::newRow("elevatedCommand without access")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"elevatedCommand"})") << 303
        << "Unsupported JSON command" << u;
    QTest::newRow("get without type") << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get"})")
                                      << 305 << R"(Missing field: "type")" << u;
    QTest::newRow("get type a number")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":5})") << 306
        << R"(Wrong field type: "type" must be a String)" << u;
    QTest::newRow("get unknown type")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwarename"})") << 304
        << "Unknown type" << u;
    QTest::newRow("run without mode")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"run","type":"idle"})") << 305
        << R"(Missing field: "mode")" << u;
    QTest::newRow("run unknown mode")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"run","mode":"Idle"})") << 304
        << "Unknown mode" << u;
    for (const char* family : {"waitState", "set", "misc"}) {
        QTest::addRow("%s unknown type", family)
            << frame(QStringLiteral(R"({"uuid":"%1","command":"%2","type":"x"})").arg(u, family).toUtf8().constData())
            << 304 << "Unknown type" << u;
    }
    // The test host's connection has no receivers: a request that only the
    // program could answer is refused rather than left waiting.
    QTest::newRow("set saveTestResults, no receiver")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"set","type":"saveTestResults"})") << 304
        << "Unknown type" << u;
    QTest::newRow("run idle, no receiver")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"run","mode":"idle"})") << 304
        << "Unknown type" << u;
    QTest::newRow("waitState bool, no receiver")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"waitState","type":"bool","response":true})")
        << 304 << "Unknown type" << u;
    QTest::newRow("database without table")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"database","type":"getKeys"})") << 305
        << R"(Missing field: "table")" << u;
    QTest::newRow("database type checked first")
        << frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"database","table":1})") << 305
        << R"(Missing field: "type")" << u;
    QTest::newRow("database unknown type")
        << frame(
               R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"database","type":"getkeys","table":"Sequence"})")
        << 304 << "Unknown type" << u;
}

// The frames of the command-line check:
//   printf '{"command":"get","type":"softwareName"}\0' | nc 127.0.0.1 <port>
void tst_I_JsonClient::envelope()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, uuid);

    JsonTestHost host;
    JsonTestPeer peer(host.port());
    peer.sendRaw(bytes);
    const QJsonObject reply = peer.next();
    QCOMPARE(reply.value("errorCode").toInt(-1), code);
    QVERIFY2(reply.value("errorString").toString().startsWith(message),
             qPrintable(reply.value("errorString").toString()));
    QVERIFY(reply.value("uuid").isString());
    QCOMPARE(reply.value("uuid").toString(), uuid);
    QCOMPARE(reply.size(), 3);
}

void tst_I_JsonClient::valueReplies()
{
    JsonTestHost host;
    JsonTestPeer peer(host.port());

    const QString upper = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    const QJsonObject name = peer.request(clientSoftwareName(upper));
    QCOMPARE(name, (QJsonObject{{"softwareName", "TestUnit"}, {"uuid", upper}, {"errorCode", 0}, {"errorString", ""}}));

    const QJsonObject rev = peer.request({{"command", "get"}, {"type", "softwareRev"}});
    QCOMPARE(rev.value("softwareRev"), QJsonValue("2.0.1r"));

    // Compact on the wire: no spaces, no line breaks.
    peer.sendRaw(frame(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwareRev"})"));
    QTRY_VERIFY(peer.socket.bytesAvailable() > 0);
    const QByteArray raw = peer.socket.readAll();
    QVERIFY(raw.endsWith('\0'));
    QVERIFY(!raw.contains(' ') && !raw.contains('\n'));
}

void tst_I_JsonClient::malformedFramesGetNoReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("array") << frame(R"([{"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e"}])");
    QTest::newRow("number") << frame("42");
    QTest::newRow("not JSON") << frame("{uuid: nope");
    QTest::newRow("empty object") << frame("{}");
    QTest::newRow("empty frame") << QByteArray(1, '\0');
}

// The next reply after the malformed frame belongs to the request behind it.
void tst_I_JsonClient::malformedFramesGetNoReply()
{
    QFETCH(QByteArray, bytes);
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    peer.sendRaw(bytes);
    peer.send(clientSoftwareName());
    QCOMPARE(peer.next().value("softwareName"), QJsonValue("TestUnit"));
}

void tst_I_JsonClient::framesInOneSegmentAnsweredInOrder()
{
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    const QString first = JsonTestPeer::newUuid();
    const QString second = JsonTestPeer::newUuid();
    peer.sendRaw(QJsonDocument(clientSoftwareName(first)).toJson() + '\0'
                 + QJsonDocument(QJsonObject{{"uuid", second}, {"command", "get"}, {"type", "softwareRev"}}).toJson()
                 + '\0');
    QCOMPARE(peer.next().value("uuid").toString(), first);
    QCOMPARE(peer.next().value("uuid").toString(), second);
}

// Read eight bytes at a time, every frame arrives in pieces.
void tst_I_JsonClient::frameSplitOverReads()
{
    JsonClientSettings settings;
    settings.readChunkSize = 8;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());
    const QString second = JsonTestPeer::newUuid();
    peer.send(clientSoftwareName());
    peer.send(clientSoftwareName(second));
    QCOMPARE(peer.next().value("softwareName"), QJsonValue("TestUnit"));
    QCOMPARE(peer.next().value("uuid").toString(), second);
}

void tst_I_JsonClient::partialFrameDroppedOnce()
{
    JsonClientSettings settings;
    settings.partialFrameTimeoutMs = 10;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());

    LogCounter drops(QStringLiteral("JSON packet dropped"));
    peer.sendRaw(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e",)");
    QTRY_COMPARE(drops.seen(), 1);

    // The rest now starts a frame of its own: no object, so no reply.
    peer.sendRaw(frame(R"("command":"get","type":"softwareName"})"));
    peer.send(clientSoftwareName());
    QCOMPARE(peer.next().value("softwareName"), QJsonValue("TestUnit"));
    QCOMPARE(drops.seen(), 1);
}

void tst_I_JsonClient::fieldChecks_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QJsonValue>("value"); // undefined: key absent
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QString wrong = QStringLiteral(R"(Wrong field type: "v" must be )");
    QTest::newRow("integer 7") << "isInteger" << QJsonValue(7) << 0 << "";
    QTest::newRow("integer 7.0") << "isInteger" << QJsonValue(7.0) << 0 << "";
    QTest::newRow("integer lowest") << "isInteger" << QJsonValue(-2147483648.0) << 0 << "";
    QTest::newRow("integer 7.5") << "isInteger" << QJsonValue(7.5) << 306 << wrong + "an integer";
    QTest::newRow("integer text") << "isInteger" << QJsonValue("7") << 306 << wrong + "an integer";
    QTest::newRow("integer 1e10") << "isInteger" << QJsonValue(1e10) << 306 << wrong + "an integer";
    QTest::newRow("integer 2^31") << "isInteger" << QJsonValue(2147483648.0) << 306 << wrong + "an integer";
    QTest::newRow("integer absent") << "isInteger" << QJsonValue(QJsonValue::Undefined) << 305
                                    << R"(Missing field: "v")";
    QTest::newRow("bool true") << "isBool" << QJsonValue(true) << 0 << "";
    QTest::newRow("bool 1") << "isBool" << QJsonValue(1) << 306 << wrong + "a boolean";
    QTest::newRow("double 2.5") << "isDouble" << QJsonValue(2.5) << 0 << "";
    QTest::newRow("double text") << "isDouble" << QJsonValue("2.5") << 306 << wrong + "a number";
    QTest::newRow("string") << "isString" << QJsonValue("x") << 0 << "";
    QTest::newRow("string null") << "isString" << QJsonValue(QJsonValue::Null) << 306 << wrong + "a String";
    QTest::newRow("object") << "isObject" << QJsonValue(QJsonObject{{"a", 1}}) << 0 << "";
    QTest::newRow("object array") << "isObject" << QJsonValue(QJsonArray{}) << 306 << wrong + "an object";
    QTest::newRow("array") << "isArray" << QJsonValue(QJsonArray{1}) << 0 << "";
    QTest::newRow("array object") << "isArray" << QJsonValue(QJsonObject{}) << 306 << wrong + "an array";
}

void tst_I_JsonClient::fieldChecks()
{
    QFETCH(QString, check);
    QFETCH(QJsonValue, value);
    QFETCH(int, code);
    QFETCH(QString, message);

    JsonTestHost host;
    JsonTestPeer peer(host.port());
    QJsonObject request{{"command", "fieldCheck"}, {"check", check}, {"field", "v"}};
    if (!value.isUndefined())
        request.insert("v", value);
    const QJsonObject reply = peer.request(request);
    QCOMPARE(reply.value("errorCode").toInt(-1), code);
    QCOMPARE(reply.value("errorString").toString(), message);
}

void tst_I_JsonClient::oversizedFrameDropsPeer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray padding(3000, ' ');
    QTest::newRow("long frame") << QByteArray("{" + padding + "}") + '\0';
    QTest::newRow("never ending") << QByteArray("{\"uuid\":\"" + QByteArray(3000, 'a'));
    QTest::newRow("long frame behind a good one")
        << QJsonDocument(clientSoftwareName()).toJson(QJsonDocument::Compact) + '\0' + "{" + padding + "}" + '\0';
}

void tst_I_JsonClient::oversizedFrameDropsPeer()
{
    QFETCH(QByteArray, bytes);
    JsonClientSettings settings;
    settings.maxFrameSize = 1024;
    settings.readChunkSize = 512;
    settings.disconnectDelayMs = 0;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());

    peer.sendRaw(bytes);
    QJsonObject reply = peer.next();
    if (reply.contains("softwareName"))
        reply = peer.next();
    QCOMPARE(reply.value("errorCode").toInt(), 4);
    QCOMPARE(reply.value("errorString").toString(), QStringLiteral("Bad data: frame longer than 1024 bytes"));
    QCOMPARE(reply.value("uuid").toString(), QString());
    QVERIFY(peer.waitForDisconnected());
    QTRY_VERIFY(host.clients.first().isNull());
}

void tst_I_JsonClient::frameSizeBoundary_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("readChunk");
    QTest::addColumn<bool>("zeroLater");
    for (const int length : {1024, 1025}) {
        QTest::addRow("%d bytes in one read", length) << length << 4096 << false;
        QTest::addRow("%d bytes read 100 at a time", length) << length << 100 << false;
        QTest::addRow("%d bytes read 1024 at a time", length) << length << 1024 << false;
        QTest::addRow("%d bytes, zero byte sent apart", length) << length << 4096 << true;
    }
}

// The bound is 1024 bytes: a frame of exactly that many is served, one byte
// more is refused, however the bytes arrive.
void tst_I_JsonClient::frameSizeBoundary()
{
    QFETCH(int, length);
    QFETCH(int, readChunk);
    QFETCH(bool, zeroLater);
    JsonClientSettings settings;
    settings.maxFrameSize = 1024;
    settings.readChunkSize = readChunk;
    settings.disconnectDelayMs = 0;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());

    QByteArray request = QJsonDocument(clientSoftwareName()).toJson(QJsonDocument::Compact);
    request.insert(1, QByteArray(length - request.size(), ' '));
    QCOMPARE(request.size(), length);
    peer.sendRaw(zeroLater ? request : request + '\0');
    if (zeroLater)
        peer.sendRaw(QByteArray(1, '\0'));

    const QJsonObject reply = peer.next();
    if (length <= 1024) {
        QCOMPARE(reply.value("softwareName"), QJsonValue("TestUnit"));
        QCOMPARE(peer.request(clientSoftwareName()).value("softwareName"), QJsonValue("TestUnit"));
        return;
    }
    QCOMPARE(reply.value("errorCode").toInt(), 4);
    QCOMPARE(reply.value("errorString").toString(), QStringLiteral("Bad data: frame longer than 1024 bytes"));
    QVERIFY(peer.waitForDisconnected());
}

void tst_I_JsonClient::objectOutlivesPeerByTheDelay()
{
    JsonClientSettings settings;
    settings.disconnectDelayMs = 30;
    JsonTestHost host(settings);
    QPointer<TestJsonClient> client;
    {
        JsonTestPeer peer(host.port());
        peer.request({{"command", "get"}, {"type", "softwareRev"}});
        client = host.last();
        QVERIFY(client);
    }
    QTRY_VERIFY(client.isNull());
}

// The core drops connections from its own thread.
void tst_I_JsonClient::disconnectFromHostFromAnotherThread()
{
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    peer.request({{"command", "get"}, {"type", "softwareRev"}});
    TestJsonClient* client = host.last();
    QThread caller;
    QObject::connect(&caller, &QThread::started, [client] { client->disconnectFromHost(); });
    caller.start();
    const bool disconnected = peer.waitForDisconnected();
    caller.quit();
    caller.wait();
    QVERIFY(disconnected);
}

ORVANE_TEST_GUILESS_MAIN(tst_I_JsonClient)
#include "tst_I_JsonClient.moc"
