#include "drivers/DromilClientWiring.h"
#include "drivers/JsonClient.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilCore.h"
#include "Linux/workers/I_StdPulseOutEngine.h"

#include "helpers/JsonTestPeer.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestMetrologyEngine.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QPointer>
#include <QTcpServer>
#include <QTest>

// The charger tester's own JSON types as a peer sees them, against stand-ins
// of the engine and the serial worker wired by the program's table: what
// reaches a receiver, with which values, and what is refused before it.
class tst_JsonClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedBeforeAnyReceiver_data();
    void refusedBeforeAnyReceiver();
    void reachesItsReceiver_data();
    void reachesItsReceiver();
    void serialWorkerFailureKeepsTheResponseKey();
    void unwiredReceiverIsRefusedNotLeftWaiting_data();
    void unwiredReceiverIsRefusedNotLeftWaiting();
    void elevatedTypesNeedElevation();
    void statusViewsFollowEachPublishedStatus_data();
    void statusViewsFollowEachPublishedStatus();
};

namespace {
// The engine's two charger tester settings, recorded and answered at once.
class EngineStandIn : public TestMetrologyEngine
{
public:
    explicit EngineStandIn(const QString& calPath) : TestMetrologyEngine(calPath) {}

    // The bool is recorded as 0 or 1, so switching the pulse on reads "setManaulPulse 1". The
    // lambda must be answered as well as the return value, since the reply to the peer waits on
    // it.
    ErrorCodeString setManaulPulse(bool enabled, const eLambda& retLambda)
    {
        calls << QStringLiteral("setManaulPulse %1").arg(enabled);
        callReturnLambda(ErrorCodeString(), retLambda);
        return ErrorCodeString();
    }
    ErrorCodeString manuallyConfigureAdcs(quint8 fclkDiv, quint8 powMode, quint8 mclkDiv, quint8 decRate,
                                          const eLambda& retLambda)
    {
        // The four codes are 8-bit integers, which arg() writes as decimal numbers and not as
        // characters. Their order in the text is the parameter order, so two swapped settings show
        // up in the comparison.
        calls << QStringLiteral("manuallyConfigureAdcs %1 %2 %3 %4").arg(fclkDiv).arg(powMode).arg(mclkDiv).arg(decRate);
        callReturnLambda(ErrorCodeString(), retLambda);
        return ErrorCodeString();
    }

    QStringList calls;
};

// The serial worker's raw packet and identity requests, answered as scripted.
class SerialStandIn : public ThreadedWorker
{
public:
    SerialStandIn() : ThreadedWorker(QStringLiteral("SerialComm")) {}

    // Nothing is sent to a port: the packet is recorded and answered with the current answer and
    // reply, whatever its address. A test scripts a failure by changing those two fields
    // beforehand.
    void customBppPacket(uint8_t address, uint8_t cmd0, uint8_t cmd1, const QByteArray& payload,
                         int32_t expectedLenReturnBody, int32_t timeout, const ErrorByteArrayLambda& retLambda)
    {
        // The body is written as hex so that any byte stays readable in the text: the Base64
        // "AAEC" arrives as the bytes 0, 1, 2 and is recorded as 000102.
        calls << QStringLiteral("customBppPacket %1 %2 %3 %4 %5 %6")
                     .arg(address).arg(cmd0).arg(cmd1).arg(QString::fromLatin1(payload.toHex()))
                     .arg(expectedLenReturnBody).arg(timeout);
        callReturnLambda(answer, reply, retLambda);
    }
    void setMcDeviceSerialPartNumber(uint8_t address, const PartNumber& partNumber, const SerialNumber& serialNumber,
                                     const eLambda& retLambda)
    {
        // Both numbers go into one arg() call, which fills %2 and %3 in a single pass, so a
        // percent sign inside the first could not be taken for a place marker.
        calls << QStringLiteral("setMcDeviceSerialPartNumber %1 %2 %3")
                     .arg(address).arg(partNumber.toString(), serialNumber.toString());
        callReturnLambda(answer, retLambda);
    }

    QStringList calls;
    // Given to both requests. As constructed it means success; a test that changes it must do so
    // on the worker's thread, where it is read.
    ErrorCodeString answer;
    // Three bytes that reach the peer as the Base64 text "wP/u". They differ from the request's
    // own body, so an echo of the request would not pass for the reply.
    QByteArray reply = QByteArray::fromHex("c0ffee");

protected:
    void _initialize() override {}
};

// Each accepted socket becomes a charger tester connection, on this
// thread, wired to the stand-ins on theirs (the core, window and pulse
// engine left out).
struct ClientHost
{
    // The members are built in the order they are declared, not in the order listed here. The
    // scratch root has to stay declared before the engine, whose calibration path is taken from
    // it.
    ClientHost() : engine(*new EngineStandIn(root.path("/cal.json"))), serial(*new SerialStandIn)
    {
        // A failure of the engine leaves the serial worker unstarted, and started stays false. The
        // constructor reports nothing itself: init() checks the flag before a test uses the host.
        started = engine.startWorker(true).errorCode == 0 && serial.startWorker(true).errorCode == 0;
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting sockets, so the queue is emptied each time.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                auto* client = new JsonClient(socket, records);
                // A null receiver stays unwired, which is what the tests for unanswered types rely
                // on. Wiring the core here would change their expected 304.
                DromilClientWiring::wireJsonClient(client, static_cast<DromilCore*>(nullptr), &engine,
                                                   static_cast<u_MainWindow*>(nullptr), &serial,
                                                   static_cast<I_StdPulseOutEngine*>(nullptr));
                clients << client;
            }
        });
        // Port 0 lets the system choose a free port, so test programs can run side by side. Peers
        // ask the server for the number it got.
        server.listen(QHostAddress::LocalHost, 0);
    }
    ~ClientHost()
    {
        // The connections go first, while the workers they are wired to still exist. A connection
        // already destroyed has left a null QPointer, and deleting null does nothing.
        for (const QPointer<JsonClient>& client : clients)
            delete client.data();
        // The workers are held by reference, so nothing else here frees them. Waiting for each to
        // end keeps its thread from outliving the members destroyed after this body.
        ThreadedWorker::destroyAndWait(&engine);
        ThreadedWorker::destroyAndWait(&serial);
    }

    // What the stand-ins were asked, read once they have answered.
    QStringList calls() const
    {
        QStringList all;
        // Each list is read on the thread that fills it, so it needs no lock. The engine's calls
        // come first and the serial worker's after them: the result does not show which worker was
        // asked earlier.
        engine.inEngine([&] { all << engine.calls; });
        // Blocks until the serial thread has run the lambda, which keeps the captured local list
        // alive for it. Calling this from the serial thread itself would deadlock.
        QMetaObject::invokeMethod(&serial, [&] { all << serial.calls; }, Qt::BlockingQueuedConnection);
        return all;
    }

    ScratchRoot root;
    // Shared with every connection accepted, so a status set here by a test is the one the
    // connections answer from.
    std::shared_ptr<DromilClientRecords> records = std::make_shared<DromilClientRecords>();
    EngineStandIn& engine;
    SerialStandIn& serial;
    bool started = false;
    QTcpServer server;
    QList<QPointer<JsonClient>> clients;
};

// Works on its own copy of the fields. A "command" or "type" already among them is overwritten.
QJsonObject elevated(const char* type, QJsonObject fields)
{
    fields.insert("command", "elevated");
    fields.insert("type", type);
    return fields;
}

// Without changes this is a packet that is accepted. A row naming one change therefore differs
// from a good packet in that field alone, and the refusal can only come from it.
QJsonObject packet(QJsonObject changes = {})
{
    QJsonObject fields{{"addr", 16}, {"cmd0", 0}, {"cmd1", 0}, {"payload", "AAEC"}, {"expectedLenReturnBody", 3},
                       {"timeout", 200}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        fields.insert(it.key(), it.value());
    return elevated("customSerialBpp", fields);
}

ClientHost* host = nullptr;
}

void tst_JsonClient::init()
{
    host = new ClientHost;
    QVERIFY(host->started);
}

void tst_JsonClient::cleanup()
{
    delete host;
    host = nullptr;
}

// The expected codes tell the checks apart: 305 for a missing key, 306 for a value of the wrong
// kind, 4 for a value of the right kind that is out of range or cannot be decoded.
void tst_JsonClient::refusedBeforeAnyReceiver_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");

    // A complete and consistent result: 500 Wh is 0.5 kWh, which at 0.3 per kWh makes a sale of
    // 0.15. The two copies below each spoil one field of it.
    const QJsonObject passFail{{"command", "set"}, {"type", "passFailEvsePortResult"}, {"index", 1}, {"iteration", 0},
                               {"pricePerKWh", 0.3}, {"energyWh", 500.0}, {"sale", 0.15}};
    QJsonObject fractional = passFail;
    fractional.insert("index", 1.5);
    QJsonObject noSale = passFail;
    noSale.remove("sale");
    QTest::newRow("result index 1.5") << fractional << 306;
    QTest::newRow("result without sale") << noSale << 305;
    QTest::newRow("test result, kWh as text")
        << QJsonObject{{"command", "waitState"}, {"type", "testResultReply"}, {"unitPrice", 0.3}, {"kwhDel", "5"},
                       {"totalSale", 1.5}}
        << 306;
    // The core that would take this type is not wired. The same request with a vehicle is answered
    // 304, so 305 here shows that the fields are checked before the receiver is looked for.
    QTest::newRow("test vehicle without vehicle") << QJsonObject{{"command", "waitState"}, {"type", "testVehicle"}} << 305;
    QTest::newRow("charger, port as number")
        << QJsonObject{{"command", "set"}, {"type", "evseCharger"}, {"charger", QJsonObject()}, {"portName", 2}} << 306;
    QTest::newRow("pulse enabled as text") << elevated("setManualPulse", {{"enabled", "yes"}}) << 306;
    QTest::newRow("configuration as array") << elevated("setConfig", {{"config", QJsonArray()}}) << 306;
    QTest::newRow("calibration port as number") << elevated("gotoExternalCalMode", {{"portType", 1}}) << 306;
    // Manual converter settings hold until the program restarts: never
    // taken with a key left out or a code the converters do not have.
    QTest::newRow("converters without keys") << elevated("setAdcConfigurationManually", {}) << 305;
    // Three good settings do not make up for the fourth: the key is reported missing and no
    // default is put in its place.
    QTest::newRow("converters without decimation")
        << elevated("setAdcConfigurationManually", {{"fclkDiv", 3}, {"powMode", 2}, {"mclkDiv", 1}}) << 305;
    QTest::newRow("converters, power mode as text")
        << elevated("setAdcConfigurationManually", {{"fclkDiv", 3}, {"powMode", "2"}, {"mclkDiv", 1}, {"decRate", 0}})
        << 306;
    QTest::newRow("converters, decimation 6")
        << elevated("setAdcConfigurationManually", {{"fclkDiv", 3}, {"powMode", 2}, {"mclkDiv", 1}, {"decRate", 6}})
        << 4;
    // Bytes beyond 8 bits would reach another board or command once cut.
    QTest::newRow("identity address 272")
        << elevated("setMcDeviceSerialPartNum", {{"addr", 272}, {"partNum", ""}, {"serialNum", ""}}) << 4;
    // 272 is 256 + 16, so cut to 8 bits it would become 16, the address of the good packet, and
    // the request would look valid to the worker.
    QTest::newRow("packet address 272") << packet({{"addr", 272}}) << 4;
    // Cut to 8 bits, -1 would become command byte 255, and the 256 of the next row would become 0.
    QTest::newRow("packet cmd0 -1") << packet({{"cmd0", -1}}) << 4;
    QTest::newRow("packet cmd1 256") << packet({{"cmd1", 256}}) << 4;
    // One more than the 4096 that the largest accepted packet asks for.
    QTest::newRow("packet reply 4097 bytes") << packet({{"expectedLenReturnBody", 4097}}) << 4;
    QTest::newRow("packet reply -1 bytes") << packet({{"expectedLenReturnBody", -1}}) << 4;
    QTest::newRow("packet time-out 0") << packet({{"timeout", 0}}) << 4;
    // The largest accepted packet waits 10000, so the upper bound lies between that and this
    // value.
    QTest::newRow("packet time-out an hour") << packet({{"timeout", 3600000}}) << 4;
    // The limit is crossed by the body and not by a key of its own: 4097 bytes make 5464
    // characters of Base64.
    QTest::newRow("packet body 4097 bytes")
        << packet({{"payload", QString::fromLatin1(QByteArray(4097, 'x').toBase64())}}) << 4;
    // Qt's default Base64 decoding skips characters it does not know, so this text would turn into
    // some other body. The refusal depends on strict decoding.
    QTest::newRow("packet body not Base64") << packet({{"payload", "AA=A!"}}) << 4;
    // Written out in full because packet() can add or replace keys but not leave one out.
    QTest::newRow("packet without time-out") << elevated("customSerialBpp", {{"addr", 16}, {"cmd0", 0}, {"cmd1", 0},
                                                                               {"payload", ""}, {"expectedLenReturnBody", 0}})
                                             << 305;
}

void tst_JsonClient::refusedBeforeAnyReceiver()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);

    JsonTestPeer peer(host->server.serverPort());
    // Done for the types that do not need it too, so that a refusal in this table is never the 303
    // for missing elevation.
    QVERIFY(peer.elevate());
    const QJsonObject reply = peer.request(request);
    QCOMPARE(reply.value("errorCode").toInt(), code);
    // A packet refused for its values still carries the "response" key, so a client can read it
    // without first looking at the code. The row with the missing key, answered 305, is left out
    // of this check.
    if (request.value("type") == QLatin1String("customSerialBpp") && code == 4)
        QVERIFY(reply.contains("response"));
    QCOMPARE(host->calls(), QStringList());
}

void tst_JsonClient::reachesItsReceiver_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QJsonObject>("answer");

    QTest::newRow("pulse on") << elevated("setManualPulse", {{"enabled", true}}) << "setManaulPulse 1"
                              << QJsonObject{{"errorCode", 0}};
    QTest::newRow("converters by hand")
        << elevated("setAdcConfigurationManually", {{"fclkDiv", 3}, {"powMode", 2}, {"mclkDiv", 1}, {"decRate", 0}})
        << "manuallyConfigureAdcs 3 2 1 0" << QJsonObject{{"errorCode", 0}};
    QTest::newRow("raw packet") << packet() << "customBppPacket 16 0 0 000102 3 200"
                                << QJsonObject{{"errorCode", 0}, {"response", "wP/u"}};
    // The upper bounds that are still accepted: 255 for the three bytes, 4096 for the reply length
    // and 10000 for the time-out. The refused rows above lie beyond them.
    QTest::newRow("raw packet, largest") << packet({{"addr", 255}, {"cmd0", 255}, {"cmd1", 255}, {"timeout", 10000},
                                                    {"expectedLenReturnBody", 4096}})
                                         << "customBppPacket 255 255 255 000102 4096 10000"
                                         << QJsonObject{{"errorCode", 0}, {"response", "wP/u"}};
    QTest::newRow("identity") << elevated("setMcDeviceSerialPartNum", {{"addr", 18},
                                                                      {"partNum", "100-2000-3000-AB12"},
                                                                      {"serialNum", "12345-01-0042"}})
                              << "setMcDeviceSerialPartNumber 18 100-2000-3000-AB12 12345-01-0042"
                              << QJsonObject{{"errorCode", 0}};
}

void tst_JsonClient::reachesItsReceiver()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, call);
    QFETCH(QJsonObject, answer);

    JsonTestPeer peer(host->server.serverPort());
    QVERIFY(peer.elevate());
    const QJsonObject reply = peer.request(request);
    // Only the keys named by the row are compared, so the reply may hold others.
    for (auto it = answer.begin(); it != answer.end(); ++it)
        QCOMPARE(reply.value(it.key()), it.value());
    // The whole list is compared: a second call, or one to the other worker, fails the row as
    // surely as a wrong value.
    QCOMPARE(host->calls(), QStringList{call});
}

void tst_JsonClient::serialWorkerFailureKeepsTheResponseKey()
{
    // The script is changed on the serial thread, and the wait makes sure it is in place before
    // the request is sent.
    QMetaObject::invokeMethod(&host->serial, [] {
        host->serial.answer = ErrorCodeString(ERR_TIMEOUT, QStringLiteral("no answer"));
        host->serial.reply.clear();
    }, Qt::BlockingQueuedConnection);
    JsonTestPeer peer(host->server.serverPort());
    QVERIFY(peer.elevate());
    const QJsonObject reply = peer.request(packet({{"addr", 99}}));
    QCOMPARE(reply.value("errorCode").toInt(), int(ERR_TIMEOUT));
    // An absent key would read as undefined, which is not equal to an empty string. This passes
    // only when the key is there and holds text.
    QCOMPARE(reply.value("response"), QJsonValue(QString()));
}

// The core is not wired here: its types are answered, as is the vector-data
// query that no receiver takes in this program.
void tst_JsonClient::unwiredReceiverIsRefusedNotLeftWaiting_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::newRow("test vehicle") << QJsonObject{{"command", "waitState"}, {"type", "testVehicle"},
                                                 {"vehicle", QJsonObject()}};
    QTest::newRow("test vehicle reply") << QJsonObject{{"command", "waitState"}, {"type", "testVehicleReply"},
                                                       {"vehicle", QJsonObject()}};
    QTest::newRow("external calibration") << elevated("gotoExternalCalMode", {{"portType", "CCS1_AC"}});
    QTest::newRow("vector data") << elevated("getVectorData", {{"powPair", 0}, {"vOrI", 1}});
    QTest::newRow("preferences") << QJsonObject{{"command", "set"}, {"type", "userPreferences"},
                                                {"userPreferences", QJsonObject()}};
    QTest::newRow("configuration") << elevated("setConfig", {{"config", QJsonObject()}});
}

// The requests are complete and of the right kinds, since otherwise 305 or 306 would come first
// and say nothing about the receiver.
void tst_JsonClient::unwiredReceiverIsRefusedNotLeftWaiting()
{
    QFETCH(QJsonObject, request);
    JsonTestPeer peer(host->server.serverPort());
    QVERIFY(peer.elevate());
    const QJsonObject reply = peer.request(request);
    QCOMPARE(reply.value("errorCode").toInt(), 304);
    QCOMPARE(reply.value("errorString").toString(), QStringLiteral("Unknown type"));
}

void tst_JsonClient::elevatedTypesNeedElevation()
{
    JsonTestPeer peer(host->server.serverPort());
    // The same request reaches the engine in the table above, so the missing elevate() is the only
    // reason for the refusal.
    const QJsonObject reply = peer.request(elevated("setManualPulse", {{"enabled", true}}));
    QCOMPARE(reply.value("errorCode").toInt(), 303);
    QCOMPARE(host->calls(), QStringList());
}

// The status' views that clients poll are its parts as the latest published
// status has them, each under its own key, whatever another type asked first.
namespace {
using StatusPart = QJsonValue (*)(const DromilStatus&);
// The key is both the requested type and the reply's key. "metrology" and "metrologyFd" give the
// same part. A type not listed here would yield a null function pointer, so the names in the data
// table must all be keys of this map.
const QHash<QString, StatusPart> statusParts{
    {"systemStatus", [](const DromilStatus& s) { return s.toJsonVal(); }},
    {"metrology", [](const DromilStatus& s) { return s.metResultsFd.toJsonVal(); }},
    {"metrologyFd", [](const DromilStatus& s) { return s.metResultsFd.toJsonVal(); }},
    {"metrologyTd", [](const DromilStatus& s) { return s.metResultsTd.toJsonVal(); }},
    {"activeSequence", [](const DromilStatus& s) { return s.sequence.toJsonVal(); }},
    {"sequenceResults", [](const DromilStatus& s) { return s.evseSequenceResult.toJsonVal(); }},
};
}

void tst_JsonClient::statusViewsFollowEachPublishedStatus_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : {"systemStatus", "metrology", "metrologyFd", "metrologyTd", "activeSequence",
                             "sequenceResults"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void tst_JsonClient::statusViewsFollowEachPublishedStatus()
{
    QFETCH(QString, type);
    JsonTestPeer peer(host->server.serverPort());
    DromilStatus status;
    // Two rounds are needed: a view still holding the first status passes round one and fails
    // round two. The voltage, for instance, goes from 240.5 to 241.5.
    for (int published = 1; published <= 2; ++published) {
        status.metResultsFd.chanInst.resize(published);
        status.metResultsFd.chanInst[0].acRms = 239.5 + published;
        status.metResultsTd.chanInst.resize(published);
        status.sequence.sequenceName = QStringLiteral("sequence %1").arg(published);
        status.evseSequenceResult.results.resize(published);
        status.numOfJClients = published;
        host->records->setStatus(status);
        // Another view asked first makes its own text, not this one's.
        peer.request({{"command", "get"}, {"type", type == "metrology" ? "metrologyTd" : "metrology"}});
        // The second request finds the status unchanged and must get the same value as the first.
        for (int asked = 0; asked < 2; ++asked) {
            const QJsonObject reply = peer.request({{"command", "get"}, {"type", type}});
            // The default of -1 makes a reply without an error code fail; the plain toInt() would
            // turn it into 0, which is success.
            QCOMPARE(reply.value("errorCode").toInt(-1), 0);
            QCOMPARE(reply.value(type), statusParts.value(type)(status));
        }
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonClient)
#include "tst_JsonClient.moc"
