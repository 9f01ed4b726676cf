#include "Projects/Pazzik/JsonPazzik.h"
#include "helpers/PythonJsonServer.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

// The meter test board's remote client against a server written apart from
// ours in Python: what each call sends, and how replies and failures come back.
class tst_JsonPazzik : public QObject
{
    Q_OBJECT

private slots:
    void requestsAsSent_data();
    void requestsAsSent();
    void recordWithoutItsKey();
    void unconnectedCallsSendNothing();
    void relayRepliesReadAsBooleans();
    void refusedGetLeavesTheRecord();
    void customPacketResponse();
    void silentLinuxCommandTimesOut();
    void readersLookOnlyAtSuccess();
};

namespace {
using PazzikOperation = std::function<ErrorCodeString(JsonPazzik&)>;

std::unique_ptr<JsonPazzik> pazzikClientOf(const PythonJsonServer& server)
{
    auto client = std::make_unique<JsonPazzik>(QStringLiteral("127.0.0.1"));
    client->setServerPort(server.port());
    client->connectToHostWithSyncTimeout(5000);
    return client;
}

QJsonObject sentWithoutUuid(QJsonObject request)
{
    request.remove("uuid");
    return request;
}

template<typename... Values>
struct Callback
{
    std::function<void(ErrorCodeString, Values...)> callback()
    {
        return [this](ErrorCodeString err, Values... values) {
            ++calls;
            error = err;
            last = std::make_tuple(values...);
        };
    }
    int calls = 0;
    ErrorCodeString error;
    std::tuple<Values...> last;
};
}

Q_DECLARE_METATYPE(PazzikOperation)

void tst_JsonPazzik::requestsAsSent_data()
{
    QTest::addColumn<PazzikOperation>("operation");
    QTest::addColumn<QJsonObject>("sent");
    const auto cmd = [](const char* command, const char* key, const char* value) {
        return QJsonObject{{"command", command}, {key, value}};
    };
    const auto with = [](QJsonObject object, const QJsonObject& more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            object.insert(it.key(), it.value());
        return object;
    };

    QTest::newRow("plc mode") << PazzikOperation([](JsonPazzik& c) { return c.goToPlcMode(120, 2.5); })
                              << with(cmd("run", "mode", "plcMode"), {{"voltage", "120"}, {"current", "2.5"}});
    QTest::newRow("disconnect mode") << PazzikOperation([](JsonPazzik& c) { return c.goToDisconnectMode(0.5, 1); })
                                     << with(cmd("run", "mode", "disconnectMode"),
                                             {{"current", "0.5"}, {"enaBV", "1"}});
    WfgSetup setup;
    setup.rmsIa = 2.5;
    const QJsonObject setupKeys{{"wfgSetupName", "S1"}, {"waveformSetup", setup.toJsonObj()}, {"service", "3-Wire"}};
    QTest::newRow("pulse align") << PazzikOperation([setup](JsonPazzik& c) {
        return c.goToPulseAlignMode("S1", setup, "3-Wire");
    }) << with(cmd("run", "mode", "pulseAlign"), setupKeys);
    QTest::newRow("drive") << PazzikOperation([setup](JsonPazzik& c) { return c.goToDriveMode("S1", setup, "3-Wire"); })
                           << with(cmd("run", "mode", "drive"), setupKeys);
    PazzikPreferences prefs;
    prefs.userName = "Tech 7";
    QTest::newRow("preferences are not elevated")
        << PazzikOperation([prefs](JsonPazzik& c) { return c.setUserPreferences(prefs); })
        << with(cmd("set", "type", "userPreferences"), {{"userPreferences", prefs.toJsonObj()}});
    QTest::newRow("waveform write") << PazzikOperation([](JsonPazzik& c) { return c.waveformsWrite("w1", "0,1"); })
                                    << with(cmd("waveforms", "type", "write"),
                                            {{"waveformName", "w1"}, {"waveform", "0,1"}});

    // The elevated family stays elevated.
    PazzikConfig config;
    config.sysProduct = "Fexo17";
    QTest::newRow("set configuration") << PazzikOperation([config](JsonPazzik& c) { return c.setConfiguration(config); })
                                       << with(cmd("elevated", "type", "setConfig"), {{"config", config.toJsonObj()}});
    QTest::newRow("wfg calibration") << PazzikOperation([](JsonPazzik& c) { return c.startWfgCalibration(); })
                                     << cmd("elevated", "type", "wfgCalMode");
    QTest::newRow("device numbers") << PazzikOperation([](JsonPazzik& c) {
        return c.setMcDeviceSerialPartNumber(175, PartNumber("846-0019-0001-AAAA"), SerialNumber("12345-67-8901"));
    }) << with(cmd("elevated", "type", "setMcDeviceSerialPartNum"),
               {{"addr", 175}, {"partNum", "846-0019-0001-AAAA"}, {"serialNum", "12345-67-8901"}});
    QTest::newRow("custom packet") << PazzikOperation([](JsonPazzik& c) {
        return c.customSerialBppPacket(3, 116, 3, QByteArray("\x01\x02", 2), nullptr, 12, 200);
    }) << with(cmd("elevated", "type", "customSerialBpp"), {{"addr", 3},
                                                             {"cmd0", 116},
                                                             {"cmd1", 3},
                                                             {"payload", "AQI="},
                                                             {"expectedLenReturnBody", 12},
                                                             {"timeout", 200}});
    QTest::newRow("set relay") << PazzikOperation([](JsonPazzik& c) { return c.setVrmRelay(2, 7, true); })
                               << with(cmd("elevated", "type", "setVrmRelay"),
                                       {{"addr", 2}, {"relay", 7}, {"state", true}});
    QTest::newRow("set form") << PazzikOperation([](JsonPazzik& c) { return c.setVrmForm(1, 45); })
                              << with(cmd("elevated", "type", "setVrmForm"), {{"addr", 1}, {"form", 45}});
}

void tst_JsonPazzik::requestsAsSent()
{
    QFETCH(PazzikOperation, operation);
    QFETCH(QJsonObject, sent);
    PythonJsonServer server;
    QVERIFY(server.port() != 0);
    const auto client = pazzikClientOf(server);
    QCOMPARE(operation(*client), ErrorCodeString());
    const QVector<QJsonObject> requests = server.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(sentWithoutUuid(requests.first()), sent);
}

void tst_JsonPazzik::recordWithoutItsKey()
{
    PythonJsonServer server;
    const auto client = pazzikClientOf(server);
    PazzikConfig config;
    config.sysProduct = "Previous";
    QCOMPARE(client->getConfig(config), ErrorCodeString());
    QVERIFY(config == PazzikConfig());
    QCOMPARE(sentWithoutUuid(server.requests().first()), QJsonObject({{"command", "get"}, {"type", "configuration"}}));

    Callback<PazzikConfig> async;
    client->asyncGetConfig(3000, async.callback());
    QTRY_COMPARE(async.calls, 1);
    QCOMPARE(async.error, ErrorCodeString(305, "Missing response field: \"configuration\""));
    QVERIFY(std::get<0>(async.last) == PazzikConfig());
}

void tst_JsonPazzik::unconnectedCallsSendNothing()
{
    PythonJsonServer server;
    JsonPazzik client(QStringLiteral("127.0.0.1"));
    client.setServerPort(server.port());
    const ErrorCodeString notConnected(502, "Not connected to a host");
    QCOMPARE(client.goToPlcMode(120, 2.5), notConnected);
    PazzikStatus status;
    status.numJClients = 4;
    QCOMPARE(client.getSystemStatus(status), notConnected);
    QCOMPARE(status.numJClients, 4);
    QCOMPARE(client.setConfiguration(PazzikConfig()), notConnected);

    Callback<QMap<QString, bool>> relays;
    client.asyncGetAllVrmRelays(0, 1000, relays.callback());
    QCOMPARE(relays.calls, 1);
    QCOMPARE(relays.error, notConnected);
    QVERIFY(std::get<0>(relays.last).isEmpty());
    Callback<PazzikStatus> async;
    client.asyncGetSystemStatus(1000, async.callback());
    QCOMPARE(async.calls, 1);
    QCOMPARE(async.error, notConnected);
    QVERIFY(server.requests().isEmpty());
}

void tst_JsonPazzik::relayRepliesReadAsBooleans()
{
    PythonJsonServer server(QJsonArray{
        PythonJsonServer::rule({{"type", "getVrmRelay"}}, {{"state", 1}}),
        PythonJsonServer::rule({{"type", "getAllVrmRelays"}}, {{"relays", QJsonObject{{"K1", true}, {"K2", "on"}}}}),
    });
    const auto client = pazzikClientOf(server);
    bool state = true;
    QCOMPARE(client->getVrmRelay(0, 3, state), ErrorCodeString());
    QVERIFY(!state);
    QMap<QString, bool> relays{{"old", true}};
    QCOMPARE(client->getAllVrmRelays(0, relays), ErrorCodeString());
    QCOMPARE(relays, (QMap<QString, bool>{{"K1", true}, {"K2", false}}));
}

void tst_JsonPazzik::refusedGetLeavesTheRecord()
{
    PazzikPreferences shown;
    shown.userName = "Shown";
    PythonJsonServer server(QJsonArray{
        PythonJsonServer::rule({{"type", "userPreferences"}}, {{"userPreferences", shown.toJsonObj()}}, 6, "Busy"),
        PythonJsonServer::rule({{"command", "elevated"}}, {}, 303, "Unsupported JSON command"),
    });
    const auto client = pazzikClientOf(server);
    PazzikPreferences prefs;
    prefs.userName = "Kept";
    QCOMPARE(client->getUserPrefs(prefs), ErrorCodeString(6, "Busy"));
    QCOMPARE(prefs.userName, QString("Kept"));
    bool state = true;
    QCOMPARE(client->getVrmRelay(0, 1, state), ErrorCodeString(303, "Unsupported JSON command"));
    QVERIFY(state);
}

void tst_JsonPazzik::customPacketResponse()
{
    PythonJsonServer server(QJsonArray{
        PythonJsonServer::rule({{"type", "customSerialBpp"}, {"addr", 1}}, {{"response", "AAEC"}}),
        PythonJsonServer::rule({{"type", "customSerialBpp"}}, {{"response", 5}}),
    });
    const auto client = pazzikClientOf(server);
    QByteArray response("kept");
    QCOMPARE(client->customSerialBppPacket(1, 136, 0, QByteArray(), &response, 3, 100), ErrorCodeString());
    QCOMPARE(response, QByteArray("\x00\x01\x02", 3));
    response = "kept";
    QCOMPARE(client->customSerialBppPacket(2, 136, 0, QByteArray(), &response, 3, 100), ErrorCodeString());
    QCOMPARE(response, QByteArray("kept"));
}

void tst_JsonPazzik::silentLinuxCommandTimesOut()
{
    PythonJsonServer server(QJsonArray{PythonJsonServer::silentRule({{"type", "runLudran3LunuxCommand"}})});
    const auto client = pazzikClientOf(server);
    Callback<qint32, QString> result;
    client->asyncRunLudran3LinuxCommand("uname -r", 150, result.callback());
    QTRY_COMPARE(result.calls, 1);
    QCOMPARE(result.error.errorCode, 307);
    QCOMPARE(result.last, std::make_tuple(qint32(0), QString()));
    QCOMPARE(server.requests().first().value("timeout"), QJsonValue(150));
    QCOMPARE(server.requests().first().value("command"), QJsonValue("elevated"));
}

void tst_JsonPazzik::readersLookOnlyAtSuccess()
{
    PythonJsonServer server(QJsonArray{
        PythonJsonServer::rule({{"type", "read"}}, {{"waveform", "0,1,0"}}, 8, "No such waveform"),
        PythonJsonServer::rule({{"type", "getNames"}}, {{"fileNames", QJsonArray{"a", "b"}}}),
        PythonJsonServer::rule({{"type", "runLudran3LunuxCommand"}}, {{"retVal", 2}, {"retString", "out"}}),
    });
    const auto client = pazzikClientOf(server);
    Callback<QString> waveform;
    client->asyncWaveformsRead("w", 3000, waveform.callback());
    QTRY_COMPARE(waveform.calls, 1);
    QCOMPARE(waveform.error, ErrorCodeString(8, "No such waveform"));
    QCOMPARE(std::get<0>(waveform.last), QString());
    Callback<QStringList> names;
    client->asyncWaveformsGetNames(3000, names.callback());
    QTRY_COMPARE(names.calls, 1);
    QCOMPARE(std::get<0>(names.last), (QStringList{"a", "b"}));
    Callback<qint32, QString> command;
    client->asyncRunLudran3LinuxCommand("ls", 3000, command.callback());
    QTRY_COMPARE(command.calls, 1);
    QCOMPARE(command.last, std::make_tuple(qint32(2), QString("out")));
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonPazzik)
#include "tst_JsonPazzik.moc"
