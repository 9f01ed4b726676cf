/*
 * Runs a JsonYarlo client against a ScriptedUnit on the loopback address, or against nothing for
 * the unconnected case. A lambda in each peer turns a request into reply bytes, and the peer
 * records the requests it received, so a test can check the outgoing JSON as well as the outcome.
 * Blocking operations return their ErrorCodeString directly; asynchronous ones hand an error,
 * mostly with a record, to a callback that the test awaits with QTRY_COMPARE, which keeps the
 * event loop running meanwhile. Peers are declared before their clients and so outlive them.
 */
#include "Projects/Yarlo/JsonYarlo.h"
#include "helpers/TestRegistry.h"

#include "helpers/ScriptedUnit.h"

#include <QTest>

#include <memory>

// The console's remote client against a scripted unit: what it sends, how it
// reads the replies, and every failure answered once with a default record.
class tst_JsonYarlo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row it adds, so the two names must change together.
    void blockingRequests_data();
    void blockingRequests();
    void blockingGetReplacesTheRecordOnlyOnSuccess();
    void notConnectedFailsAtOnce();
    void asyncGetWithoutItsKey();
    void asyncGetArrivesWhole();
    void serialsFillTheBoardNumbers();
    void olderModuleSerialGivesTheModel_data();
    void olderModuleSerialGivesTheModel();
    void lateReplyCallsNothing();
    void transformerUnderTestTravelsWhole();
};

namespace {
const QString loopback = QStringLiteral("127.0.0.1");

// Hands back a client ready for requests, which is why it uses the synchronous connect. The
// QVERIFY and QCOMPARE macros return without a value on failure and so cannot be used in a
// function that returns one; a failed connection shows up later, in the result of the first
// request.
std::unique_ptr<JsonYarlo> connectedTo(quint16 port)
{
    auto unit = std::make_unique<JsonYarlo>(loopback);
    unit->setServerPort(port);
    unit->connectToHostWithSyncTimeout(5000);
    return unit;
}

// Counts the calls of an asynchronous operation's callback and keeps the last.
template <typename R>
struct Completion
{
    // The returned function captures this, so the Completion must stay alive and at the same
    // address for as long as the request can still complete. Counting calls, instead of setting a
    // flag, lets a test tell one answer from two.
    std::function<void(ErrorCodeString, R)> callback()
    {
        return [this](ErrorCodeString err, R record) {
            ++calls;
            error = err;
            value = record;
        };
    }
    int calls = 0;
    ErrorCodeString error;
    R value;
};

// Leaves out the error code and text, which makes the reply a success; refusals call
// ScriptedUnit::reply directly with both.
QByteArray replyWith(const QJsonObject& request, const QJsonObject& payload)
{
    return ScriptedUnit::reply(request, payload);
}

// Drops the one field that an expected object cannot state in advance. What remains is compared as
// a whole, so a missing key fails a test just as an extra one does. The parameter is a copy, and
// the peer's recorded request keeps its uuid.
QJsonObject withoutUuid(QJsonObject request)
{
    request.remove("uuid");
    return request;
}

using Operation = std::function<ErrorCodeString(JsonYarlo&)>;
}

// QVariant has to know the type before addColumn and QFETCH can carry it. The macro specialises a
// Qt template and therefore has to stand outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Operation)

void tst_JsonYarlo::blockingRequests_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QJsonObject>("sent");
    // Builds the expected request for a mode change: run("demagMode") gives {"command": "run",
    // "mode": "demagMode"}.
    const auto run = [](const char* mode) { return QJsonObject{{"command", "run"}, {"mode", mode}}; };
    QTest::newRow("normal") << Operation([](JsonYarlo& u) { return u.gotoNormalModeReq(); }) << run("normalMode");
    QTest::newRow("1 A") << Operation([](JsonYarlo& u) { return u.goto1ARefModeReq(); }) << run("1ARefMode");
    QTest::newRow("demag") << Operation([](JsonYarlo& u) { return u.gotoDemagModeReq(); }) << run("demagMode");
    QTest::newRow("ratio mismatch") << Operation([](JsonYarlo& u) { return u.gotoRatioMisMatchModeReq(); })
                                    << run("ratioMisMatchMode");
    QTest::newRow("hold") << Operation([](JsonYarlo& u) { return u.startHoldAndMeasure(); }) << run("holdAndMeasure");
    QTest::newRow("stop hold") << Operation([](JsonYarlo& u) { return u.stopHoldAndMeasure(); })
                               << run("stopHoldAndMeasure");
    // The record is captured by value because the row's operation runs after this function has
    // returned. The expected object uses the record's own toJsonObj(), so the row pins the
    // envelope around the configuration and not the names of its fields.
    YarloConfig config;
    config.mainBoardSN = SerialNumber("12345-67-8901");
    // The configuration travels under the command "elevated" with type "setConfig", unlike the
    // preferences below, which use a plain "set".
    QTest::newRow("configuration") << Operation([config](JsonYarlo& u) { return u.setConfiguration(config); })
                                   << QJsonObject{{"command", "elevated"}, {"type", "setConfig"},
                                                  {"config", config.toJsonObj()}};
    YarloPreferences prefs;
    prefs.holdAndMeasureSeconds = 6;
    QTest::newRow("preferences") << Operation([prefs](JsonYarlo& u) { return u.setUserPreferences(prefs); })
                                 << QJsonObject{{"command", "set"}, {"type", "userPreferences"},
                                                {"userPreferences", prefs.toJsonObj()}};
}

void tst_JsonYarlo::blockingRequests()
{
    QFETCH(Operation, operation);
    QFETCH(QJsonObject, sent);
    // The peer refuses with a code and text of its own. An operation that ignored the reply and
    // returned a default success would fail here, while against a successful reply it would pass
    // unnoticed.
    ScriptedUnit peer([](const QJsonObject& request) { return ScriptedUnit::reply(request, {}, 6, "Wrong state"); });
    const auto unit = connectedTo(peer.port());
    QCOMPARE(operation(*unit), ErrorCodeString(6, "Wrong state"));
    // Exactly one request also means that connecting sends nothing the peer would record and that
    // a refusal is not retried.
    QCOMPARE(peer.requests().size(), 1);
    QCOMPARE(withoutUuid(peer.requests().first()), sent);
}

void tst_JsonYarlo::blockingGetReplacesTheRecordOnlyOnSuccess()
{
    YarloStatus shown;
    shown.ratioIndex = 3;
    shown.operatingMode = YarloStatus::YRL_MODE_DEMAG;
    // Captured by reference in the peer's lambda, so changing it between two requests changes the
    // next reply on the same connection.
    bool refuse = true;
    ScriptedUnit peer([&refuse, shown](const QJsonObject& request) {
        // The refusal carries a complete status on purpose: a client that read the payload before
        // looking at the error code would overwrite the caller's record.
        if (refuse)
            return ScriptedUnit::reply(request, {{"systemStatus", shown.toJsonObj()}}, 5, "Not now");
        return replyWith(request, {{"systemStatus", shown.toJsonObj()}});
    });
    const auto unit = connectedTo(peer.port());
    YarloStatus status;
    // A marker that differs from the 3 the unit sends. It must still be 9 after the refusal, and
    // the comparison with the whole sent record after the success shows that it was replaced.
    status.ratioIndex = 9;
    QCOMPARE(unit->getSystemStatus(status), ErrorCodeString(5, "Not now"));
    QCOMPARE(status.ratioIndex, 9);
    refuse = false;
    QCOMPARE(unit->getSystemStatus(status), ErrorCodeString());
    QCOMPARE(status, shown);
    QCOMPARE(withoutUuid(peer.requests().last()), QJsonObject({{"command", "get"}, {"type", "systemStatus"}}));
}

void tst_JsonYarlo::notConnectedFailsAtOnce()
{
    JsonYarlo unit(loopback);
    QCOMPARE(unit.gotoDemagModeReq(), ErrorCodeString(502, "Not connected to a host"));
    Completion<YarloConfig> serials;
    unit.asyncGetSerials(1000, serials.callback());
    // A plain QCOMPARE, with no event loop in between: the callback has already run by the time
    // asyncGetSerials returns. Callers must therefore be ready for their callback to be called
    // from inside the request itself.
    QCOMPARE(serials.calls, 1);
    QCOMPARE(serials.error.errorCode, 502);
    QCOMPARE(serials.value, YarloConfig());
}

void tst_JsonYarlo::asyncGetWithoutItsKey()
{
    // The reply succeeds but holds its object under "prefs", while the client looks for
    // "userPreferences".
    ScriptedUnit peer([](const QJsonObject& request) { return replyWith(request, {{"prefs", QJsonObject()}}); });
    const auto unit = connectedTo(peer.port());
    Completion<YarloPreferences> prefs;
    // Set beforehand so that the later comparison with a default record proves the callback
    // delivered one, and did not just leave the value untouched.
    prefs.value.holdAndMeasureSeconds = 9;
    unit->asyncGetPrefs(3000, prefs.callback());
    QTRY_COMPARE(prefs.calls, 1);
    QCOMPARE(prefs.error, ErrorCodeString(305, "Missing response field: \"userPreferences\""));
    QCOMPARE(prefs.value, YarloPreferences());
    // A later request's answer arrives after anything more the first could bring.
    Completion<YarloPreferences> later;
    unit->asyncGetPrefs(3000, later.callback());
    QTRY_COMPARE(later.calls, 1);
    QCOMPARE(prefs.calls, 1);
}

void tst_JsonYarlo::asyncGetArrivesWhole()
{
    // Serial and model are given explicit values because a field left at its default would compare
    // equal even if it had been lost on the way.
    YarloFixedConfig fixedConfig;
    fixedConfig.deviceSerial = "24680-13-5790";
    fixedConfig.model = YarloModel::model_Boralt_E1();
    ScriptedUnit peer([fixedConfig](const QJsonObject& request) {
        return replyWith(request, {{"fixedConfig", fixedConfig.toJsonObj()}});
    });
    const auto unit = connectedTo(peer.port());
    Completion<YarloFixedConfig> got;
    unit->asyncGetFixedConfig(3000, got.callback());
    QTRY_COMPARE(got.calls, 1);
    QCOMPARE(got.error, ErrorCodeString());
    QCOMPARE(got.value, fixedConfig);
}

void tst_JsonYarlo::serialsFillTheBoardNumbers()
{
    // Two of these values are malformed on purpose: the main board's part number and the relay
    // board's serial. Each is read as an empty number, while the request as a whole still succeeds
    // and the well-formed neighbours are kept.
    QJsonObject serials{{"mainBoardSerialNum", "11111-22-3333"}, {"mainBoardPartNum", "not a part number"},
                        {"relayBoardSerialNum", "1234"}};
    // QString::arg replaces both %1 markers at once, so i = 2 gives "10002-00-0002". A different
    // serial for each index would expose entries stored in the wrong place.
    for (int i = 0; i < 4; ++i)
        serials.insert(QString("frontEndSerialNum%1").arg(i), QString("1000%1-00-000%1").arg(i));
    ScriptedUnit peer([serials](const QJsonObject& request) { return replyWith(request, {{"serials", serials}}); });
    const auto unit = connectedTo(peer.port());
    Completion<YarloConfig> got;
    unit->asyncGetSerials(3000, got.callback());
    QTRY_COMPARE(got.calls, 1);
    QCOMPARE(got.error, ErrorCodeString());
    QCOMPARE(got.value.mainBoardSN.toString(), QString("11111-22-3333"));
    QCOMPARE(got.value.mainBoardPN, PartNumber());
    QCOMPARE(got.value.relayBoardSN, SerialNumber());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(got.value.frontEndSN[i].toString(), QString("1000%1-00-000%1").arg(i));
    // The unit sent front ends 0 to 3; the entries without a key in the reply keep their default
    // and raise no error.
    QCOMPARE(got.value.frontEndSN[4], SerialNumber());
    QCOMPARE(got.value.frontEndSN[5], SerialNumber());
    QCOMPARE(withoutUuid(peer.requests().first()), QJsonObject({{"command", "get"}, {"type", "serials"}}));
}

void tst_JsonYarlo::olderModuleSerialGivesTheModel_data()
{
    QTest::addColumn<QJsonValue>("serials");
    QTest::addColumn<ErrorCodeString>("error");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("deviceSerial");
    const auto old = [](const char* module) {
        return QJsonValue(QJsonObject{{"systemSerialNum", "SYS-1"}, {"moduleSerialNum", module}});
    };
    // Taken from a fresh record, so the failure rows keep working if the default model changes.
    const QString defaultModel = YarloFixedConfig().model.model();
    // The model name is found inside longer text, with other characters before or after it.
    // "Boralt-A1" is also the beginning of "Boralt-A1X" and "Boralt-A1-1", so the longer names
    // must be recognised first; otherwise these two rows would yield the plain A1.
    QTest::newRow("A1X") << old("MS Boralt-A1X 0042") << ErrorCodeString() << "Boralt-A1X" << "SYS-1";
    QTest::newRow("A1-1") << old("Boralt-A1-1/7") << ErrorCodeString() << "Boralt-A1-1" << "SYS-1";
    QTest::newRow("A1") << old("Boralt-A1 rev B") << ErrorCodeString() << "Boralt-A1" << "SYS-1";
    QTest::newRow("E1") << old("xx Boralt-E1") << ErrorCodeString() << "Boralt-E1" << "SYS-1";
    // An unknown module is reported as an error, yet the record still carries the system serial.
    // The missing-field rows below deliver an empty serial instead, even where the unit did send
    // "systemSerialNum".
    QTest::newRow("neither") << old("Boralt-Z9") << ErrorCodeString(1, "Unknown Device") << defaultModel << "SYS-1";
    QTest::newRow("no system serial") << QJsonValue(QJsonObject{{"moduleSerialNum", "Boralt-A1"}})
                                      << ErrorCodeString(305, "Missing response field: \"systemSerialNum\"")
                                      << defaultModel << QString();
    QTest::newRow("no module serial") << QJsonValue(QJsonObject{{"systemSerialNum", "SYS-1"}})
                                      << ErrorCodeString(305, "Missing response field: \"moduleSerialNum\"")
                                      << defaultModel << QString();
    QTest::newRow("no serials") << QJsonValue() << ErrorCodeString(305, "Missing response field: \"serials\"")
                                << defaultModel << QString();
}

void tst_JsonYarlo::olderModuleSerialGivesTheModel()
{
    QFETCH(QJsonValue, serials);
    QFETCH(ErrorCodeString, error);
    QFETCH(QString, model);
    QFETCH(QString, deviceSerial);
    ScriptedUnit peer([serials](const QJsonObject& request) {
        // The "no serials" row holds a null value, which is turned into an empty payload here: the
        // key is then absent from the reply and not present with a null.
        return replyWith(request, serials.isUndefined() || serials.isNull() ? QJsonObject()
                                                                            : QJsonObject{{"serials", serials}});
    });
    const auto unit = connectedTo(peer.port());
    Completion<YarloFixedConfig> got;
    unit->asyncGetConfigOldForFixedConfig(3000, got.callback());
    QTRY_COMPARE(got.calls, 1);
    QCOMPARE(got.error, error);
    QCOMPARE(got.value.model.model(), model);
    QCOMPARE(got.value.deviceSerial, deviceSerial);
}

void tst_JsonYarlo::lateReplyCallsNothing()
{
    // The status goes unanswered; the preferences asked after it are answered.
    ScriptedUnit peer([](const QJsonObject& request) {
        if (request.value("type") == "systemStatus")
            return QByteArray();
        return replyWith(request, {{"userPreferences", YarloPreferences().toJsonObj()}});
    });
    const auto unit = connectedTo(peer.port());
    Completion<YarloStatus> got;
    // A short limit, as the peer stays silent on this request and the test has to wait for the
    // timeout to pass.
    unit->asyncGetSystemStatus(50, got.callback());
    QTRY_COMPARE(got.calls, 1);
    QCOMPARE(got.error, ErrorCodeString(307, "Request timed out"));
    // Built from the recorded status request, so this answers exactly the request that has already
    // timed out.
    peer.send(ScriptedUnit::reply(peer.requests().first(), {{"systemStatus", YarloStatus().toJsonObj()}}));
    // Asked after the late reply was written: its answer comes behind it on the connection.
    Completion<YarloPreferences> later;
    unit->asyncGetPrefs(3000, later.callback());
    QTRY_COMPARE(later.calls, 1);
    QCOMPARE(later.error, ErrorCodeString());
    // Still the single call made by the timeout; had the late reply reached the callback, the
    // count would be 2.
    QCOMPARE(got.calls, 1);
}

void tst_JsonYarlo::transformerUnderTestTravelsWhole()
{
    ScriptedUnit peer([](const QJsonObject& request) { return ScriptedUnit::reply(request); });
    const auto unit = connectedTo(peer.port());
    Ct ct;
    ct.ctSerial = "CT-42";
    ct.ctRatios = {CtRatio(), CtRatio()};
    // Gives the second ratio values of its own, so that the comparison of the whole record would
    // notice swapped or duplicated entries.
    ct.ctRatios[1].ctRatioIndex = 1;
    ct.ctRatios[1].priNoml = 400;
    int calls = 0;
    // Starts from a code that is not success, so the success compared below must have come from
    // the callback.
    ErrorCodeString result(-1, QString());
    unit->asyncSetCtInfo(ct, 1, 3000, [&](ErrorCodeString err) {
        ++calls;
        result = err;
    });
    QTRY_COMPARE(calls, 1);
    QCOMPARE(result, ErrorCodeString());
    const QJsonObject sent = peer.requests().first();
    // Qt reports JSON numbers as doubles, whole ones too, so this demands a number where a text
    // such as "1" would fail.
    QVERIFY(sent.value("ratioIndex").isDouble());
    QCOMPARE(sent.value("ratioIndex").toInt(), 1);
    QCOMPARE(sent.value("ct").toObject(), ct.toJsonObj());
    // The index selects a ratio without trimming the record: both ratios travel, together with
    // ratioIndex 1.
    QCOMPARE(sent.value("ct").toObject().value("ctRatios").toArray().size(), 2);
    QVERIFY(!sent.contains("vt"));
}

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included at the end;
// without it the meta-object would be missing at link time.
ORVANE_TEST_GUILESS_MAIN(tst_JsonYarlo)
#include "tst_JsonYarlo.moc"
