#include "Linux/drivers/ClientConnections.h"
#include "helpers/TestRegistry.h"
#include "drivers/ClientWiring.h"
#include "drivers/JsonClient.h"
#include "workers/MetrologyEngine.h"

#include "Linux/ui/Iu_MainWindow.h"

#include "helpers/CoreStandIn.h"

#include "Projects/NumericOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QHostAddress>
#include <QTest>
#include <QUuid>

// The console's JSON commands as a peer sees them: a Python client on TCP
// talks to the client connections, whose requests reach a stand-in core.
class tst_JsonClient : public QObject
{
    Q_OBJECT

private slots:
    void requestReachesTheCoreAndIsAnsweredOnce_data();
    void requestReachesTheCoreAndIsAnsweredOnce();
    void refusedBeforeTheCore_data();
    void refusedBeforeTheCore();
    void queriesAnswerFromTheLatestBroadcast();
    void holdAndMeasureTakesThePreferredDuration();
    void connectionsAreCounted();
    void clientsOfAnOldAddressAreDisconnected();
};

namespace {
// Sends each step's request on its connection and reads until its reply;
// with a sentinel, sends that too and reads until its reply, so a second
// answer to the first request would be among the frames. Prints every
// step's frames. "poll": repeats a step until a key path reaches a value.
const char kClient[] = R"PY(
import json, socket, sys, time
port = int(sys.argv[1]); plan = json.loads(sys.argv[2])
conns = [socket.create_connection(('127.0.0.1', port)) for _ in range(plan.get('connections', 1))]
buffers = [b''] * len(conns)
def send(i, obj):
    conns[i].sendall(json.dumps(obj).encode() + b'\0')
def read_until(i, uid, timeout=10):
    frames, deadline = [], time.time() + timeout
    while True:
        while b'\0' in buffers[i]:
            raw, buffers[i] = buffers[i].split(b'\0', 1)
            frames.append(json.loads(raw))
            if frames[-1].get('uuid') == uid:
                return frames
        conns[i].settimeout(max(0.01, deadline - time.time()))
        data = conns[i].recv(65536)
        if not data:
            raise SystemExit('connection closed')
        buffers[i] += data
results = []
for step in plan['steps']:
    i = step.get('conn', 0)
    for attempt in range(200):
        send(i, step['request'])
        frames = read_until(i, step['request']['uuid'])
        poll = step.get('poll')
        if not poll:
            break
        value = frames[-1]
        for key in poll[0]:
            value = value.get(key, {})
        if value == poll[1]:
            break
        time.sleep(0.02)
    if 'sentinel' in step:
        send(i, step['sentinel'])
        frames += read_until(i, step['sentinel']['uuid'])
    results.append(frames)
print(json.dumps(results))
)PY";

// A request identifier of the protocol's form, named for the test.
QString id(const char* name)
{
    return QUuid::createUuidV5(QUuid(), QString::fromLatin1(name)).toString(QUuid::WithoutBraces);
}

QJsonObject request(const char* name, const QJsonObject& fields)
{
    QJsonObject object = fields;
    object.insert("uuid", id(name));
    return object;
}

// A console's client side with the stand-in core behind it.
struct JsonConsole
{
    JsonConsole()
        : connections(ClientWiring::jsonClients(records, &core, static_cast<Iu_MainWindow*>(nullptr)))
    {
        // The engine and window are the real types, not there.
        connections.wireSharedRows(&core, static_cast<MetrologyEngine*>(nullptr), static_cast<Iu_MainWindow*>(nullptr));
        JsonClientSettings settings;
        settings.disconnectDelayMs = 50;
        connections.setJsonClientSettings(settings);
        connections.listenJson(0);
    }

    // The frames of each step, read by Python while this thread serves.
    QJsonArray run(const QJsonObject& plan)
    {
        QProcess python;
        qRegisterMetaType<QProcess::ExitStatus>();
        QSignalSpy finished(&python, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        python.start(NumericOracle::python(), {"-c", kClient, QString::number(connections.jsonServerPort()),
                                               QString::fromUtf8(QJsonDocument(plan).toJson())});
        if (!finished.wait(20000) || python.exitCode() != 0) {
            qWarning() << python.readAllStandardError();
            return QJsonArray();
        }
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    }

    CoreStandIn core;
    std::shared_ptr<SharedConsoleRecords> records = std::make_shared<SharedConsoleRecords>();
    ClientConnections connections;
};

QJsonObject oneStep(const QJsonObject& step)
{
    return QJsonObject{{"steps", QJsonArray{step}}};
}

// A request through the core, so that it answers after anything the core
// still had to answer on the same connection.
QJsonObject sentinel()
{
    return request("SENTINEL", {{"command", "run"}, {"mode", "normalMode"}});
}

int repliesTo(const QJsonArray& frames, const QString& uuid)
{
    int n = 0;
    for (const QJsonValue& frame : frames)
        n += frame.toObject().value("uuid").toString() == uuid;
    return n;
}
}

void tst_JsonClient::requestReachesTheCoreAndIsAnsweredOnce_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QString>("call");
    QTest::addColumn<ErrorCodeString>("answer");
    QJsonObject ct = Ct().toJsonObj();
    ct.insert("ctSerial", "CT-7");
    QJsonObject vt = Vt().toJsonObj();
    vt.insert("vtSerial", "VT-9");
    const auto run = [](const char* mode) { return QJsonObject{{"command", "run"}, {"mode", mode}}; };
    QTest::newRow("demag, refused") << run("demagMode") << "gotoDemagMode" << ErrorCodeString(7, "Busy measuring");
    QTest::newRow("normal") << run("normalMode") << "gotoNormalMode" << ErrorCodeString();
    QTest::newRow("the protocol's idle is normal") << run("idleMode") << "gotoNormalMode" << ErrorCodeString();
    QTest::newRow("1 A reference") << run("1ARefMode") << "goto1ARefMode" << ErrorCodeString();
    QTest::newRow("ratio mismatch") << run("ratioMisMatchMode") << "gotoRatioMisMatchMode" << ErrorCodeString();
    QTest::newRow("stop hold") << run("stopHoldAndMeasure") << "stopHoldAndMeasure" << ErrorCodeString();
    QTest::newRow("preferences") << QJsonObject{{"command", "set"},
                                                {"type", "userPreferences"},
                                                {"userPreferences", QJsonObject{{"holdAndMeasureSeconds", 7}}}}
                                 << "setUserPreferences 7" << ErrorCodeString(101, "Failed to open userPref.json");
    QTest::newRow("VT without ratio index") << QJsonObject{{"command", "set"}, {"type", "TutInfo"}, {"vt", vt}}
                                            << "setVtInfo VT-9 -1" << ErrorCodeString();
    QTest::newRow("CT and VT: the CT") << QJsonObject{{"command", "set"}, {"type", "TutInfo"}, {"ratioIndex", 2},
                                                      {"ct", ct}, {"vt", vt}}
                                       << "setCtInfo CT-7 2" << ErrorCodeString();
}

void tst_JsonClient::requestReachesTheCoreAndIsAnsweredOnce()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QString, call);
    QFETCH(ErrorCodeString, answer);
    JsonConsole console;
    console.core.script(call.section(' ', 0, 0), answer);
    const QJsonArray frames =
        console.run(oneStep({{"request", request("U", fields)}, {"sentinel", sentinel()}})).first().toArray();
    QCOMPARE(repliesTo(frames, id("U")), 1);
    QCOMPARE(frames.first().toObject(),
             QJsonObject({{"uuid", id("U")}, {"errorCode", answer.errorCode}, {"errorString", answer.errorString}}));
    QCOMPARE(console.core.calls().first(), call);
}

void tst_JsonClient::refusedBeforeTheCore_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<ErrorCodeString>("reply");
    const ErrorCodeString reserved(2, "Reserved command for future implementation");
    QTest::newRow("fractional ratio index")
        << QJsonObject{{"command", "set"}, {"type", "TutInfo"}, {"ratioIndex", 1.5}, {"ct", QJsonObject()}}
        << ErrorCodeString(306, "Wrong field type: \"ratioIndex\" must be an integer");
    QTest::newRow("neither CT nor VT") << QJsonObject{{"command", "set"}, {"type", "TutInfo"}, {"ratioIndex", 1}}
                                       << ErrorCodeString(4, "TUTInfo should either have a 'ct' or 'vt' key");
    QTest::newRow("CT not an object") << QJsonObject{{"command", "set"}, {"type", "TutInfo"}, {"ct", "CT-7"}}
                                      << ErrorCodeString(306, "Wrong field type: \"ct\" must be an object");
    QTest::newRow("preferences missing") << QJsonObject{{"command", "set"}, {"type", "userPreferences"}}
                                         << ErrorCodeString(305, "Missing field: \"userPreferences\"");
    QTest::newRow("sequence mode") << QJsonObject{{"command", "run"}, {"mode", "sequenceMode"}} << reserved;
    QTest::newRow("skip test") << QJsonObject{{"command", "run"}, {"mode", "skipTest"}} << reserved;
    QTest::newRow("get database") << QJsonObject{{"command", "get"}, {"type", "database"}} << reserved;
    QTest::newRow("save results") << QJsonObject{{"command", "set"}, {"type", "saveTestResults"}} << reserved;
    QTest::newRow("database family") << QJsonObject{{"command", "database"}, {"type", "getKeys"}, {"table", "Ct"}}
                                     << reserved;
    QTest::newRow("unknown mode") << QJsonObject{{"command", "run"}, {"mode", "NormalMode"}}
                                  << ErrorCodeString(304, "Unknown mode");
    QTest::newRow("configuration needs elevated access")
        << QJsonObject{{"command", "elevated"}, {"type", "setConfig"}, {"config", QJsonObject()}}
        << ErrorCodeString(303, "Unsupported JSON command");
    QTest::newRow("1 A calibration needs elevated access")
        << QJsonObject{{"command", "elevated"}, {"type", "externalCal1AMode"}}
        << ErrorCodeString(303, "Unsupported JSON command");
}

void tst_JsonClient::refusedBeforeTheCore()
{
    QFETCH(QJsonObject, fields);
    QFETCH(ErrorCodeString, reply);
    JsonConsole console;
    const QJsonArray frames = console.run(oneStep({{"request", request("R", fields)}})).first().toArray();
    QCOMPARE(frames.last().toObject(),
             QJsonObject({{"uuid", id("R")}, {"errorCode", reply.errorCode}, {"errorString", reply.errorString}}));
    QVERIFY(console.core.calls().isEmpty());
}

void tst_JsonClient::queriesAnswerFromTheLatestBroadcast()
{
    JsonConsole console;
    YarloStatus status;
    status.operatingMode = YarloStatus::YRL_MODE_DEMAG;
    status.ratioIndex = 4;
    status.userInputStateMsg = "Check the <burden> & go on";
    status.boraltLive.rmsRef = 4.75;
    console.records->setStatus(YarloStatus());
    console.records->setStatus(status);
    YarloFixedConfig fixedConfig;
    fixedConfig.deviceSerial = "12345-67-8901";
    fixedConfig.softwareRev = Version(3, 1, 4, 'r');
    console.records->setConfig(YarloConfig(), fixedConfig);

    const auto get = [](const char* uuid, const char* type) {
        return QJsonObject{{"request", request(uuid, {{"command", "get"}, {"type", type}})}};
    };
    QJsonObject onSecond = get("S2", "systemStatus");
    onSecond.insert("conn", 1);
    const QJsonArray results = console.run(
        {{"connections", 2},
         {"steps", QJsonArray{get("S", "systemStatus"), get("F", "fixedConfig"), get("N", "softwareRev"), onSecond}}});
    QCOMPARE(results.size(), 4);
    const QJsonObject shown = results.at(0).toArray().last().toObject().value("systemStatus").toObject();
    QCOMPARE(shown.size(), 33);
    QCOMPARE(shown, status.toJsonObj());
    QCOMPARE(results.at(3).toArray().last().toObject().value("systemStatus").toObject(), shown);
    QCOMPARE(results.at(1).toArray().last().toObject().value("fixedConfig").toObject(), fixedConfig.toJsonObj());
    QCOMPARE(results.at(2).toArray().last().toObject().value("softwareRev").toString(), QString("3.1.4r"));
}

void tst_JsonClient::holdAndMeasureTakesThePreferredDuration()
{
    JsonConsole console;
    const QJsonObject hold =
        oneStep({{"request", request("H", {{"command", "run"}, {"mode", "holdAndMeasure"}})}});
    YarloPreferences prefs;
    prefs.holdAndMeasureSeconds = 3;
    console.records->setPrefs(prefs);
    console.run(hold);
    prefs.holdAndMeasureSeconds = 10;
    console.records->setPrefs(prefs);
    console.run(hold);
    QCOMPARE(console.core.calls(), QStringList({"startHoldAndMeasure 3", "startHoldAndMeasure 10"}));
}

void tst_JsonClient::connectionsAreCounted()
{
    JsonConsole console;
    QSignalSpy counts(&console.connections, &ClientConnections::clientCountsChanged);
    // The core puts the counts into its next broadcast.
    YarloStatus status;
    connect(&console.connections, &ClientConnections::clientCountsChanged, this,
            [&console, &status](qint32 json, qint32 http) {
                status.numOfJClients = json;
                status.numOfHClients = http;
                console.records->setStatus(status);
            });
    const QJsonObject countedTwo{
        {"connections", 2},
        {"steps", QJsonArray{QJsonObject{{"request", request("C", {{"command", "get"}, {"type", "systemStatus"}})},
                                         {"poll", QJsonArray{QJsonArray{"systemStatus", "numOfJClients"}, 2}}}}}};
    const QJsonArray frames = console.run(countedTwo).first().toArray();
    QCOMPARE(frames.last().toObject().value("systemStatus").toObject().value("numOfJClients").toInt(), 2);

    // Both peers are gone: once their clients have deleted themselves nothing is counted.
    QTRY_COMPARE(console.connections.jsonClientCount(), 0);
    QCOMPARE(counts.last().first().toInt(), 0);
    QCOMPARE(status.numOfJClients, 0);
}

void tst_JsonClient::clientsOfAnOldAddressAreDisconnected()
{
    JsonConsole console;
    // Connected through 127.0.0.1: it says so; at a line on its input it asks
    // once and says whether the answer came, then waits for the unit to close.
    const char script[] = R"PY(
import socket, sys
s = socket.create_connection(('127.0.0.1', int(sys.argv[1])))
print('connected', flush=True)
s.settimeout(10)
sys.stdin.readline()
s.sendall(b'{"uuid":"6f1c2a7e-0000-4000-8000-000000000003","command":"get","type":"softwareName"}\0')
received = b''
while b'6f1c2a7e-0000-4000-8000-000000000003' not in received:
    data = s.recv(65536)
    if not data:
        print('closed', flush=True)
        sys.exit()
    received += data
print('answered', flush=True)
print('closed' if s.recv(1) == b'' else 'data', flush=True)
)PY";
    QProcess python;
    python.start(NumericOracle::python(), {"-c", script, QString::number(console.connections.jsonServerPort())});
    QTRY_VERIFY(python.canReadLine() && console.connections.jsonClientCount() == 1);
    QCOMPARE(python.readLine().trimmed(), QByteArray("connected"));

    console.connections.disconnectClientsOn(QHostAddress("10.0.0.1").toIPv4Address());
    // Asked after the disconnection was: answered on a connection it left open.
    python.write("ask\n");
    QTRY_VERIFY(python.canReadLine());
    QCOMPARE(python.readLine().trimmed(), QByteArray("answered"));
    QVERIFY(!python.canReadLine());
    console.connections.disconnectClientsOn(QHostAddress("127.0.0.1").toIPv4Address());
    QTRY_VERIFY(python.canReadLine());
    QCOMPARE(python.readLine().trimmed(), QByteArray("closed"));
    QTRY_COMPARE(console.connections.jsonClientCount(), 0);
    python.waitForFinished(5000);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonClient)
#include "tst_JsonClient.moc"
