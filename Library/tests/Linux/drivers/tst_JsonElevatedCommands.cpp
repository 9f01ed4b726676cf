#include "helpers/JsonRecordedConnection.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"

#include <QJsonArray>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Answer = std::function<void(JsonRequestRecorder&)>;

QJsonObject elevated(const QString& type, QJsonObject keys = QJsonObject())
{
    keys.insert("command", "elevated");
    keys.insert("type", type);
    return keys;
}

MetAcquire acquire()
{
    MetAcquire settings;
    settings.seconds = 12;
    settings.referenceChannel = 2;
    return settings;
}

StdPulseParams pulse()
{
    StdPulseParams params;
    params.phase = 1;
    params.pulseConstant = 0.25;
    return params;
}

MetCalibration calibration()
{
    MetCalibration cal;
    cal.technician = "R. Tester";
    cal.calibratedFrequency = 50;
    return cal;
}

struct Connection : JsonRecordedConnection
{
    explicit Connection(bool elevate = true) : JsonRecordedConnection(QString(), elevate) {}
};
}

Q_DECLARE_METATYPE(Answer)

class tst_JsonElevatedCommands : public QObject
{
    Q_OBJECT

private slots:
    void refusedWithoutElevatedAccess_data();
    void refusedWithoutElevatedAccess();
    void statusFromTheReceiver_data();
    void statusFromTheReceiver();
    void answeredAtOnce_data();
    void answeredAtOnce();
    void queriesAnsweredWithValues_data();
    void queriesAnsweredWithValues();
    void refusedRequests_data();
    void refusedRequests();
    void linuxCommand_data();
    void linuxCommand();
};

void tst_JsonElevatedCommands::refusedWithoutElevatedAccess_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::newRow("screenshot") << elevated("takeScreenShot");
    QTest::newRow("key press") << elevated("remoteKeyPress", {{"key", 65}});
    QTest::newRow("shell command") << elevated("linuxCommand", {{"linuxCommand", "reboot"}});
    QTest::newRow("calibration") << elevated("setCalibration", {{"calibration", calibration().toJsonObj()}});
    QTest::newRow("software update") << elevated("softwareUpdate", {{"packageName", "Pkg"}});
    QJsonObject alias = elevated("stopAcquire");
    alias.insert("command", "elevatedCommand");
    QTest::newRow("under its other name") << alias;
}

void tst_JsonElevatedCommands::refusedWithoutElevatedAccess()
{
    QFETCH(QJsonObject, request);
    Connection c(false);
    const QJsonObject reply = c.peer.request(request);
    QCOMPARE(replyCode(reply), 303);
    QCOMPARE(reply.value("errorString").toString(), QString("Unsupported JSON command"));
    QCOMPARE(c.recorder->calls, QStringList());
    QCOMPARE(c.platform.runner().calls().size(), 0);
}

void tst_JsonElevatedCommands::statusFromTheReceiver_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("call");
    QTest::newRow("external calibration mode") << elevated("gotoExternalCalMode") << "gotoExternalCalModeReq";
    QTest::newRow("acquisition, started") << elevated("setAndStartAcquire", {{"acquire", acquire().toJsonObj()}})
                                          << "setAndStartAcquire " + JsonRequestRecorder::compact(acquire().toJsonObj())
                                                 + " start";
    QTest::newRow("standard pulse output")
        << elevated("setStdOutPulse", {{"stdOutPulseParam", pulse().toJsonObj()}})
        << "setStdOutPulse " + JsonRequestRecorder::compact(pulse().toJsonObj());
    QTest::newRow("calibration, saved") << elevated("setCalibration", {{"calibration", calibration().toJsonObj()}})
                                        << "setCalibration " + JsonRequestRecorder::compact(calibration().toJsonObj())
                                               + " save";
    QJsonObject alias = elevated("gotoExternalCalMode");
    alias.insert("command", "elevatedCommand");
    QTest::newRow("under the family's other name") << alias << "gotoExternalCalModeReq";
    QTest::newRow("converters by hand")
        << elevated("setAdcConfigurationManually", {{"fclkDiv", 3}, {"powMode", 2}, {"mclkDiv", 0}, {"decRate", 3}})
        << "manuallyConfigureAdcs 3 2 0 3";
    QTest::newRow("converters by hand, highest codes")
        << elevated("setAdcConfigurationManually", {{"fclkDiv", 255}, {"powMode", 3}, {"mclkDiv", 3}, {"decRate", 5}})
        << "manuallyConfigureAdcs 255 3 3 5";
}

void tst_JsonElevatedCommands::statusFromTheReceiver()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, call);
    Connection c;
    const QString uuid = c.sendAndAwaitCall(request);
    QCOMPARE(c.recorder->calls, QStringList{call});
    c.recorder->answer(ErrorCodeString(ERR_CUSTOM_MSG, "Engine refused"));
    QCOMPARE(c.peer.next(), (QJsonObject{{"uuid", uuid}, {"errorCode", 2}, {"errorString", "Engine refused"}}));
}

void tst_JsonElevatedCommands::answeredAtOnce_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("call");
    QTest::newRow("message box") << elevated("showInfoMsg", {{"message", "Hello"}}) << "showRemotePopupReq Hello";
    QTest::newRow("key press") << elevated("remoteKeyPress", {{"key", 65}, {"modifiers", 2}, {"text", "a"}})
                               << "remoteKeyPressReq 65 2 a";
    QTest::newRow("key press, only the key") << elevated("remoteKeyPress", {{"key", 16777220}})
                                             << "remoteKeyPressReq 16777220 0 ";
    QTest::newRow("key press, modifiers and text of another type")
        << elevated("remoteKeyPress", {{"key", 65}, {"modifiers", "2"}, {"text", 65}}) << "remoteKeyPressReq 65 0 ";
    QTest::newRow("mouse without keys") << elevated("remoteMouseReq") << "remoteMouseReq 0 0 0 0";
    QTest::newRow("mouse press")
        << elevated("remoteMouseReq", {{"locX", 10}, {"locY", 20}, {"button", 1}, {"event", 2}})
        << "remoteMouseReq 10 20 1 2";
    QTest::newRow("converters on") << elevated("setAdcEnabled", {{"enabled", true}}) << "setAdcEnabled true";
    QTest::newRow("converters off") << elevated("setAdcEnabled", {{"enabled", false}}) << "setAdcEnabled false";
    QTest::newRow("stop acquiring") << elevated("stopAcquire") << "stopAcquire";
}

void tst_JsonElevatedCommands::answeredAtOnce()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, call);
    Connection c;
    const QJsonObject reply = c.peer.request(request);
    QCOMPARE(replyCode(reply), 0);
    QCOMPARE(reply.keys(), (QStringList{"errorCode", "errorString", "uuid"}));
    QCOMPARE(c.recorder->calls, QStringList{call});
}

void tst_JsonElevatedCommands::queriesAnsweredWithValues_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("call");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    const QByteArray png("\x00\x00\x01\x02png", 7);
    QTest::newRow("screenshot") << elevated("takeScreenShot") << "captureScreenShotReq"
                                << Answer([png](JsonRequestRecorder& r) { r.screenShot(png); }) << "pixmap"
                                << QJsonValue(QString::fromLatin1(png.toBase64()));
    QTest::newRow("status") << elevated("getStatus") << "getStatus"
                            << Answer([](JsonRequestRecorder& r) { r.statusAnswer(3); }) << "status" << QJsonValue(3);
    QTest::newRow("calibration") << elevated("getCalibration") << "getCalibration"
                                 << Answer([](JsonRequestRecorder& r) { r.calibration(calibration()); })
                                 << "calibration" << QJsonValue(calibration().toJsonObj());
    QTest::newRow("time-domain results") << elevated("getTdResults") << "getTdResults"
                                         << Answer([](JsonRequestRecorder& r) { r.tdResults(MetTdResults()); })
                                         << "tdResults" << MetTdResults().toJsonVal();
    QTest::newRow("frequency-domain results") << elevated("getFdResults") << "getFdResults"
                                              << Answer([](JsonRequestRecorder& r) { r.fdResults(MetFdResults()); })
                                              << "fdResults" << MetFdResults().toJsonVal();

    const QVector<MetTdPower> tdPower(2);
    const Answer twoTdPowers = [tdPower](JsonRequestRecorder& r) { r.tdPower(tdPower); };
    QTest::newRow("td power, no pair given") << elevated("getTdInstPower") << "getTdInstPower 0" << twoTdPowers
                                             << "tdPower" << toQJsonValue(tdPower);
    QTest::newRow("td power, pair 300 is 44") << elevated("getTdInstPower", {{"powPair", 300}}) << "getTdInstPower 44"
                                              << twoTdPowers << "tdPower" << toQJsonValue(tdPower);
    const QVector<MetFdPower> fdPower(1);
    QTest::newRow("fd power") << elevated("getFdInstPower", {{"powPair", 2}}) << "getFdInstPower 2"
                              << Answer([fdPower](JsonRequestRecorder& r) { r.fdPower(fdPower); }) << "fdPower"
                              << toQJsonValue(fdPower);
    QTest::newRow("raw data") << elevated("getRawData", {{"chan", 3}}) << "getRawData 3"
                              << Answer([](JsonRequestRecorder& r) { r.rawData({1, -2, 3}); }) << "rawData"
                              << QJsonValue(QJsonArray{1, -2, 3});
    QTest::newRow("engineering data") << elevated("getEngData", {{"chan", 1}}) << "getChannelData 1"
                                      << Answer([](JsonRequestRecorder& r) { r.doubles({0.5, -1}); }) << "engData"
                                      << QJsonValue(QJsonArray{0.5, -1});
    QTest::newRow("vector data, vOrI 5 is 1") << elevated("getVectorData", {{"powPair", 1}, {"vOrI", 5}})
                                              << "getVectorData 1 1"
                                              << Answer([](JsonRequestRecorder& r) { r.doubles({230.1}); })
                                              << "vecData" << QJsonValue(QJsonArray{230.1});
    QTest::newRow("vector data, no keys") << elevated("getVectorData") << "getVectorData 0 0"
                                          << Answer([](JsonRequestRecorder& r) { r.doubles({}); }) << "vecData"
                                          << QJsonValue(QJsonArray());
}

void tst_JsonElevatedCommands::queriesAnsweredWithValues()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, call);
    QFETCH(Answer, answer);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    Connection c;
    const QString uuid = c.sendAndAwaitCall(request);
    QCOMPARE(c.recorder->calls, QStringList{call});
    answer(*c.recorder);
    QCOMPARE(c.peer.next(), (QJsonObject{{key, value}, {"uuid", uuid}, {"errorCode", 0}, {"errorString", ""}}));
}

void tst_JsonElevatedCommands::refusedRequests_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("key as text") << elevated("remoteKeyPress", {{"key", "A"}}) << 306
                                 << "Wrong field type: \"key\" must be an integer";
    QTest::newRow("message missing") << elevated("showInfoMsg") << 305 << "Missing field: \"message\"";
    QTest::newRow("enabled as a number") << elevated("setAdcEnabled", {{"enabled", 1}}) << 306
                                         << "Wrong field type: \"enabled\" must be a boolean";
    QTest::newRow("acquire as an array") << elevated("setAndStartAcquire", {{"acquire", QJsonArray()}}) << 306
                                         << "Wrong field type: \"acquire\" must be an object";
    QTest::newRow("pulse parameters as text") << elevated("setStdOutPulse", {{"stdOutPulseParam", "fast"}}) << 306
                                              << "Wrong field type: \"stdOutPulseParam\" must be an object";
    QTest::newRow("calibration missing") << elevated("setCalibration") << 305 << "Missing field: \"calibration\"";
    QTest::newRow("command line missing") << elevated("linuxCommand") << 305 << "Missing field: \"linuxCommand\"";
    QTest::newRow("type of another case") << elevated("GetStatus") << 304 << "Unknown type";
    QTest::newRow("type missing") << QJsonObject{{"command", "elevated"}} << 305 << "Missing field: \"type\"";

    // Manual converter settings hold until the program restarts: none is
    // taken as 0 in its absence, converted from another JSON type or
    // accepted as a code the converters do not have.
    const auto missing = [](const char* key) { return QStringLiteral("Missing field: \"%1\"").arg(key); };
    const auto integer = [](const char* key) {
        return QStringLiteral("Wrong field type: \"%1\" must be an integer").arg(key);
    };
    const QJsonObject adc{{"fclkDiv", 3}, {"powMode", 2}, {"mclkDiv", 0}, {"decRate", 3}};
    const auto converters = [&adc](const char* key, const QJsonValue& value) {
        QJsonObject keys = adc;
        if (value.isUndefined())
            keys.remove(key);
        else
            keys.insert(key, value);
        return elevated("setAdcConfigurationManually", keys);
    };
    QTest::newRow("converters, no keys") << elevated("setAdcConfigurationManually") << 305 << missing("fclkDiv");
    QTest::newRow("converters, no decimation") << converters("decRate", QJsonValue::Undefined) << 305
                                               << missing("decRate");
    QTest::newRow("converters, divider as text") << converters("fclkDiv", "3") << 306 << integer("fclkDiv");
    QTest::newRow("converters, clock divider 1.5") << converters("mclkDiv", 1.5) << 306 << integer("mclkDiv");
    QTest::newRow("converters, divider 256") << converters("fclkDiv", 256) << 4 << "Invalid fclkDiv";
    QTest::newRow("converters, divider -1") << converters("fclkDiv", -1) << 4 << "Invalid fclkDiv";
    QTest::newRow("converters, power mode 1") << converters("powMode", 1) << 4 << "Invalid powMode";
    QTest::newRow("converters, power mode 258") << converters("powMode", 258) << 4 << "Invalid powMode";
    QTest::newRow("converters, clock divider 4") << converters("mclkDiv", 4) << 4 << "Invalid mclkDiv";
    QTest::newRow("converters, decimation 6") << converters("decRate", 6) << 4 << "Invalid decRate";
    QJsonObject twoWrong = converters("fclkDiv", QJsonValue::Undefined);
    twoWrong.insert("powMode", 1);
    QTest::newRow("converters, first failing key answered") << twoWrong << 305 << missing("fclkDiv");
}

void tst_JsonElevatedCommands::refusedRequests()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    Connection c;
    const QJsonObject reply = c.peer.request(request);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
    QCOMPARE(c.recorder->calls, QStringList());
    QCOMPARE(c.platform.runner().calls().size(), 0);
}

void tst_JsonElevatedCommands::linuxCommand_data()
{
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("response");
    QTest::newRow("lines kept, final line feed dropped") << 0 << QByteArray("a\n  b\n") << 0 << "a\n  b";
    QTest::newRow("nothing printed") << 0 << QByteArray() << 0 << "";
    QTest::newRow("the command's own status") << 3 << QByteArray("partial\n") << 0 << "partial";
    QTest::newRow("output up to a zero byte") << 0 << QByteArray("ab\0cd", 5) << 0 << "ab";
    QTest::newRow("Latin-1 bytes") << 0 << QByteArray("\xb5s") << 0 << QString::fromLatin1("\xb5s");
    QTest::newRow("could not be run") << -1 << QByteArray() << 3 << "";
}

// The peer's command line goes to the shell as one argument; the reply
// carries what the command printed and its own exit status.
void tst_JsonElevatedCommands::linuxCommand()
{
    QFETCH(int, exitStatus);
    QFETCH(QByteArray, output);
    QFETCH(int, code);
    QFETCH(QString, response);
    const QString line = "uname -r; echo \"$HOME\" | tr a-z A-Z";
    Connection c;
    c.platform.runner().script("sh", {"-c", line}, CommandResult{exitStatus, output});
    const QJsonObject reply = c.peer.request(elevated("linuxCommand", {{"linuxCommand", line}}));
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("response").toString(), response);
    QCOMPARE(reply.value("retVal").toInt(), exitStatus);
    QCOMPARE(reply.keys(), (QStringList{"errorCode", "errorString", "response", "retVal", "uuid"}));
    const QVector<SimCommandCall> calls = c.platform.runner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().program, QString("sh"));
    QCOMPARE(calls.first().arguments, (QStringList{"-c", line}));
    QVERIFY(!calls.first().detached);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonElevatedCommands)
#include "tst_JsonElevatedCommands.moc"
