#include "Common/drivers/JsonUnit.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/HandshakeDigest.h"

#include "helpers/ScriptedUnit.h"
#include "helpers/ThreadedJsonHost.h"
#include "helpers/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <memory>

namespace {
const QString unitLoopback = QStringLiteral("127.0.0.1");

// The real unit end, with the database transfers of a program: it serves
// `served` as its database file and keeps a received one in `received`.
class DatabaseUnit : public TestJsonClient
{
public:
    using TestJsonClient::TestJsonClient;

    QVector<int> chunkSizes; // bytes of each database chunk received

protected:
    static bool isDatabase(const QJsonObject& jsonObj)
    {
        return jsonObj.value("type").toString() == QLatin1String("database");
    }

    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (!isDatabase(jsonObj))
            return TestJsonClient::uniqueParseGetCommand(jsonObj, uuid);
        uploadFileOperation(jsonObj, uuid, "Database", [this](QByteArray& file) { file = served; });
        return true;
    }

    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (!isDatabase(jsonObj))
            return TestJsonClient::uniqueParseSetCommand(jsonObj, uuid);
        chunkSizes.append(QByteArray::fromBase64(jsonObj.value("data").toString().toLatin1()).size());
        downloadFileOperation(jsonObj, uuid, "Database", [this, uuid](const QByteArray& file) {
            received = file;
            respond(ErrorCodeString(), uuid);
        });
        return true;
    }
};

std::unique_ptr<JsonUnit> unitConnectedTo(quint16 port)
{
    auto unit = std::make_unique<JsonUnit>(unitLoopback);
    unit->setServerPort(port);
    unit->connectToHostWithSyncTimeout(5000);
    return unit;
}

QJsonObject withoutUuid(QJsonObject request)
{
    request.remove("uuid");
    return request;
}

QVector<double> percentages(int chunks)
{
    QVector<double> values;
    for (int n = 1; n <= chunks; ++n)
        values.append(n * 100.0 / chunks);
    return values;
}

// A blocking command run on a client; its output, written as JSON, in out.
using Call = std::function<ErrorCodeString(JsonUnit& unit, QJsonValue& out)>;
// An asynchronous command run on a client with the given callback.
using AsyncCall = std::function<void(JsonUnit& unit, const eLambda& done)>;

template<typename T>
Call reading(std::function<ErrorCodeString(JsonUnit&, T&)> command, T start = T())
{
    return [command, start](JsonUnit& unit, QJsonValue& out) {
        T value = start;
        const ErrorCodeString err = command(unit, value);
        if constexpr (std::is_same_v<T, QJsonObject>)
            out = value;
        else
            out = toQJsonValue(value);
        return err;
    };
}

Call plain(std::function<ErrorCodeString(JsonUnit&)> command)
{
    return [command](JsonUnit& unit, QJsonValue&) { return command(unit); };
}

Sequence namedSequence(const QString& name, qint64 key)
{
    Sequence sequence;
    sequence.sequenceName = name;
    sequence.recordKey = key;
    return sequence;
}
}

Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(AsyncCall)
Q_DECLARE_METATYPE(ScriptedUnit::Script)

class tst_JsonUnitCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namesAndRevisionFromTheUnit();
    void databaseDownloadFromTheUnit_data();
    void databaseDownloadFromTheUnit();
    void databaseUploadToTheUnit_data();
    void databaseUploadToTheUnit();
    void uploadOfAMissingFile();
    void blockingCommands_data();
    void blockingCommands();
    void outputsUntouchedOnError();
    void asyncCommands_data();
    void asyncCommands();
    void asyncTypedResults();
    void dateTimeIsTheSameInstant_data();
    void dateTimeIsTheSameInstant();
    void downloadFaults_data();
    void downloadFaults();
    void uploadStopsAtTheFirstRefusal();
};

void tst_JsonUnitCommands::initTestCase()
{
    // A zone away from UTC, so that a wall-clock text and an instant differ.
    qputenv("TZ", "America/Regina");
    tzset();
    QVERIFY(QDateTime::currentDateTime().offsetFromUtc() != 0);
}

void tst_JsonUnitCommands::namesAndRevisionFromTheUnit()
{
    ThreadedJsonHost<> host;
    const auto unit = unitConnectedTo(host.port());
    QString name;
    Version rev;
    QCOMPARE(unit->getSoftwareName(name), ErrorCodeString());
    QCOMPARE(name, QStringLiteral("Loopback unit")); // the unit's thread answered
    QCOMPARE(unit->getSoftwareRev(rev), ErrorCodeString());
    QCOMPARE(rev, Version(2, 0, 1, 'r'));

    QString asyncName;
    Version asyncRev;
    int answers = 0;
    unit->asyncGetSoftwareName(2000, [&](const ErrorCodeString& err, const QString& value) {
        answers += err.errorCode == 0;
        asyncName = value;
    });
    unit->asyncGetSoftwareRev(2000, [&](const ErrorCodeString& err, const Version& value) {
        answers += err.errorCode == 0;
        asyncRev = value;
    });
    QTRY_COMPARE(answers, 2);
    QCOMPARE(asyncName, name);
    QCOMPARE(asyncRev, rev);
}

void tst_JsonUnitCommands::databaseDownloadFromTheUnit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QVector<double>>("progress");
    QTest::newRow("empty") << 0 << QVector<double>{100};
    QTest::newRow("one byte") << 1 << percentages(1);
    QTest::newRow("one full chunk") << 65536 << percentages(1);
    QTest::newRow("one byte over") << 65537 << percentages(2);
    QTest::newRow("three chunks") << 2 * 65536 + 5 << percentages(3);
}

void tst_JsonUnitCommands::databaseDownloadFromTheUnit()
{
    QFETCH(int, size);
    QFETCH(QVector<double>, progress);
    const QByteArray file = randomBytes(size);
    ThreadedJsonHost<DatabaseUnit> host([file](DatabaseUnit* end) { end->served = file; });
    const auto unit = unitConnectedTo(host.port());

    QByteArray data("stale");
    QVector<double> reported;
    QCOMPARE(unit->dbGetDatabase(data, [&reported](double percent) { reported.append(percent); }),
             ErrorCodeString());
    QCOMPARE(data, file);
    QCOMPARE(reported, progress);
}

void tst_JsonUnitCommands::databaseUploadToTheUnit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QVector<int>>("chunks");
    QTest::newRow("empty: nothing sent") << 0 << QVector<int>{};
    QTest::newRow("one byte") << 1 << QVector<int>{1};
    QTest::newRow("one full chunk") << 32768 << QVector<int>{32768};
    QTest::newRow("one byte over") << 32769 << QVector<int>{32768, 1};
    QTest::newRow("three chunks") << 3 * 32768 << QVector<int>{32768, 32768, 32768};
}

void tst_JsonUnitCommands::databaseUploadToTheUnit()
{
    QFETCH(int, size);
    QFETCH(QVector<int>, chunks);
    QTemporaryDir dir;
    const QString path = dir.filePath("local.db");
    const QByteArray file = randomBytes(size);
    QVERIFY(writeFile(path, file));
    ThreadedJsonHost<DatabaseUnit> host;
    const auto unit = unitConnectedTo(host.port());

    QVector<double> reported;
    QCOMPARE(unit->dbSetDatabase(path, [&reported](double percent) { reported.append(percent); }),
             ErrorCodeString());
    QCOMPARE(reported, percentages(chunks.size()));
    QVector<int> sizes;
    QByteArray received;
    host.withLatest([&](DatabaseUnit* end) {
        if (!end)
            return; // nothing sent, perhaps not even accepted yet
        sizes = end->chunkSizes;
        received = end->received;
    });
    QCOMPARE(sizes, chunks);
    QCOMPARE(received, chunks.isEmpty() ? QByteArray() : file);
}

void tst_JsonUnitCommands::uploadOfAMissingFile()
{
    QTemporaryDir dir;
    ScriptedUnit peer([](const QJsonObject& request) { return ScriptedUnit::reply(request); });
    const auto unit = unitConnectedTo(peer.port());
    QCOMPARE(unit->dbSetDatabase(dir.filePath("none.db")),
             ErrorCodeString(3, "Could not open local temp db for reading"));
    QCOMPARE(peer.requests().size(), 0);
}

void tst_JsonUnitCommands::blockingCommands_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<QJsonValue>("output");

    const auto run = [](const QString& mode) { return QJsonObject{{"command", "run"}, {"mode", mode}}; };
    const auto elevated = [](const QString& type, const QJsonObject& more = QJsonObject()) {
        QJsonObject request = more;
        request.insert("command", "elevated");
        request.insert("type", type);
        return request;
    };
    const QJsonValue none;

    const Sequence sequence = namedSequence("Yearly", 41);
    QTest::newRow("goToIdleMode") << plain([](JsonUnit& u) { return u.goToIdleMode(); }) << run("idleMode")
                                  << QJsonObject() << none;
    QTest::newRow("runSequence") << plain([sequence](JsonUnit& u) { return u.runSequence(sequence); })
                                 << QJsonObject{{"command", "run"},
                                                {"mode", "sequenceMode"},
                                                {"sequence", sequence.toJsonVal()}}
                                 << QJsonObject() << none;
    QTest::newRow("cancelSequence") << plain([](JsonUnit& u) { return u.cancelSequence(); })
                                    << run("cancelSequence") << QJsonObject() << none;
    QTest::newRow("skipTest") << plain([](JsonUnit& u) { return u.skipTest(); }) << run("skipTest")
                              << QJsonObject() << none;
    QTest::newRow("redoTest numbers") << plain([](JsonUnit& u) { return u.redoTest(3, 2); })
                                      << QJsonObject{{"command", "run"},
                                                     {"mode", "redoTest"},
                                                     {"index", 3},
                                                     {"iteration", 2}}
                                      << QJsonObject() << none;
    QTest::newRow("goToExternalCalMode") << plain([](JsonUnit& u) { return u.goToExternalCalMode(); })
                                         << elevated("gotoExternalCalMode") << QJsonObject() << none;
    QTest::newRow("goToExternalCal1AMode") << plain([](JsonUnit& u) { return u.goToExternalCal1AMode(); })
                                           << elevated("externalCal1AMode") << QJsonObject() << none;
    QTest::newRow("beepReq") << plain([](JsonUnit& u) { return u.beepReq(); })
                             << QJsonObject{{"command", "misc"}, {"type", "beep"}} << QJsonObject() << none;

    const QJsonObject getRev{{"command", "get"}, {"type", "softwareRev"}};
    const Call rev = reading<Version>([](JsonUnit& u, Version& v) { return u.getSoftwareRev(v); }, Version("9.9.9z"));
    QTest::newRow("softwareRev as fields")
        << rev << getRev
        << QJsonObject{{"softwareRev", QJsonObject{{"major", 2}, {"minor", 0}, {"revision", 1}, {"revChar", 114}}}}
        << QJsonValue("2.0.1r");
    QTest::newRow("softwareRev as text") << rev << getRev << QJsonObject{{"softwareRev", "2.0.1r"}}
                                         << QJsonValue("2.0.1r");
    QTest::newRow("softwareRev unreadable") << rev << getRev << QJsonObject{{"softwareRev", 5}}
                                            << QJsonValue("0.0.0A");

    const Call name = reading<QString>([](JsonUnit& u, QString& s) { return u.getSoftwareName(s); }, "stale");
    const QJsonObject getName{{"command", "get"}, {"type", "softwareName"}};
    QTest::newRow("softwareName") << name << getName << QJsonObject{{"softwareName", "Kevaru"}}
                                  << QJsonValue("Kevaru");
    QTest::newRow("softwareName missing") << name << getName << QJsonObject() << QJsonValue("");
    QTest::newRow("systemStatus")
        << reading<QJsonObject>([](JsonUnit& u, QJsonObject& o) { return u.getSystemStatus(o); })
        << QJsonObject{{"command", "get"}, {"type", "systemStatus"}}
        << QJsonObject{{"systemStatus", QJsonObject{{"mode", 3}}}} << QJsonValue(QJsonObject{{"mode", 3}});

    QTest::newRow("sendLinuxCommand")
        << reading<QString>([](JsonUnit& u, QString& s) { return u.sendLinuxCommand("uname -a", s, 4000); })
        << elevated("linuxCommand", {{"linuxCommand", "uname -a"}})
        << QJsonObject{{"response", "Linux unit"}, {"retVal", 0}} << QJsonValue("Linux unit");
    QTest::newRow("setAdcEnabled") << plain([](JsonUnit& u) { return u.metrologySetAdcEnabled(true); })
                                   << elevated("setAdcEnabled", {{"enabled", true}}) << QJsonObject() << none;
    QTest::newRow("setManualPulse") << plain([](JsonUnit& u) { return u.metrologySetManualPulse(false); })
                                    << elevated("setManualPulse", {{"enabled", false}}) << QJsonObject() << none;
    const Call status = reading<qint32>([](JsonUnit& u, qint32& s) { return u.metrologyGetStatus(s); }, 99);
    QTest::newRow("getStatus") << status << elevated("getStatus") << QJsonObject{{"status", 7}} << QJsonValue(7);
    QTest::newRow("getStatus fractional") << status << elevated("getStatus") << QJsonObject{{"status", 2.5}}
                                          << QJsonValue(0);

    MetAcquire acquire;
    acquire.seconds = 12;
    QTest::newRow("setAndStartAcquire")
        << plain([acquire](JsonUnit& u) { return u.metrologySetAndStartAcquire(acquire); })
        << elevated("setAndStartAcquire", {{"acquire", acquire.toJsonVal()}}) << QJsonObject() << none;
    QTest::newRow("stopAcquire") << plain([](JsonUnit& u) { return u.metrologyStopAcquire(); })
                                 << elevated("stopAcquire") << QJsonObject() << none;

    MetCalibration calibration;
    calibration.technician = "Ana";
    QTest::newRow("setCalibration")
        << plain([calibration](JsonUnit& u) { return u.metrologySetCalibration(calibration); })
        << elevated("setCalibration", {{"calibration", calibration.toJsonVal()}}) << QJsonObject() << none;
    QTest::newRow("getCalibration")
        << reading<MetCalibration>([](JsonUnit& u, MetCalibration& c) { return u.metrologyGetCalibration(c); })
        << elevated("getCalibration") << QJsonObject{{"calibration", calibration.toJsonVal()}}
        << calibration.toJsonVal();

    StdPulseParams pulse;
    pulse.phase = 1;
    QTest::newRow("setStdOutPulse") << plain([pulse](JsonUnit& u) { return u.stdOutSetStdOutPulseParam(pulse); })
                                    << elevated("setStdOutPulse", {{"stdOutPulseParam", pulse.toJsonVal()}})
                                    << QJsonObject() << none;

    MetTdPower tdPower;
    tdPower.powPairF = -1;
    const Call tdCall = reading<QVector<MetTdPower>>(
        [](JsonUnit& u, QVector<MetTdPower>& v) { return u.metrologyGetTDInstPower(2, v); },
        QVector<MetTdPower>{MetTdPower()});
    QTest::newRow("getTdInstPower") << tdCall << elevated("getTdInstPower", {{"powPair", 2}})
                                    << QJsonObject{{"tdPower", QJsonArray{tdPower.toJsonVal(), tdPower.toJsonVal()}}}
                                    << QJsonValue(QJsonArray{tdPower.toJsonVal(), tdPower.toJsonVal()});
    QTest::newRow("getTdInstPower not an array") << tdCall << elevated("getTdInstPower", {{"powPair", 2}})
                                                 << QJsonObject{{"tdPower", QJsonObject()}}
                                                 << QJsonValue(QJsonArray{MetTdPower().toJsonVal()});
    MetFdPower fdPower;
    fdPower.nthMeasurement = 4;
    QTest::newRow("getFdInstPower")
        << reading<QVector<MetFdPower>>(
               [](JsonUnit& u, QVector<MetFdPower>& v) { return u.metrologyGetFDInstPower(1, v); })
        << elevated("getFdInstPower", {{"powPair", 1}}) << QJsonObject{{"fdPower", QJsonArray{fdPower.toJsonVal()}}}
        << QJsonValue(QJsonArray{fdPower.toJsonVal()});

    MetTdResults tdResults;
    tdResults.acquiring = true;
    QTest::newRow("getTdResults")
        << reading<MetTdResults>([](JsonUnit& u, MetTdResults& r) { return u.metrologyGetTdResults(r); })
        << elevated("getTdResults") << QJsonObject{{"tdResults", tdResults.toJsonVal()}} << tdResults.toJsonVal();
    MetFdResults fdResults;
    fdResults.acquiring = true;
    QTest::newRow("getFdResults")
        << reading<MetFdResults>([](JsonUnit& u, MetFdResults& r) { return u.metrologyGetFdResults(r); })
        << elevated("getFdResults") << QJsonObject{{"fdResults", fdResults.toJsonVal()}} << fdResults.toJsonVal();

    QTest::newRow("getRawData")
        << reading<QVector<qint32>>([](JsonUnit& u, QVector<qint32>& v) { return u.metrologyGetRawData(4, v); })
        << elevated("getRawData", {{"chan", 4}}) << QJsonObject{{"rawData", QJsonArray{1, -2, 3}}}
        << QJsonValue(QJsonArray{1, -2, 3});
    QTest::newRow("getVectorData")
        << reading<QVector<double>>([](JsonUnit& u, QVector<double>& v) { return u.metrologyGetVecData(1, 0, v); })
        << elevated("getVectorData", {{"powPair", 1}, {"vOrI", 0}}) << QJsonObject{{"vecData", QJsonArray{0.5, 1.5}}}
        << QJsonValue(QJsonArray{0.5, 1.5});
    QTest::newRow("getEngData")
        << reading<QVector<double>>([](JsonUnit& u, QVector<double>& v) { return u.metrologyGetEngData(3, v); })
        << elevated("getEngData", {{"chan", 3}}) << QJsonObject{{"engData", QJsonArray{-0.25}}}
        << QJsonValue(QJsonArray{-0.25});

    // 2^53 + 1 is no double: keys travel as text.
    const QJsonArray bigKeys{"9007199254740993", "2"};
    QTest::newRow("getKeys")
        << reading<QVector<qint64>>(
               [](JsonUnit& u, QVector<qint64>& keys) { return u.dbGetAllKeysFromTable(Sequence(), keys); })
        << QJsonObject{{"command", "database"}, {"type", "getKeys"}, {"table", "Sequence"}}
        << QJsonObject{{"keys", bigKeys}} << QJsonValue(bigKeys);
    QTest::newRow("deleteRecords")
        << plain([](JsonUnit& u) {
               return u.dbRemoveKeysFromTable(Sequence(), QVector<qint64>{Q_INT64_C(9007199254740993), 2});
           })
        << QJsonObject{{"command", "database"}, {"type", "deleteRecords"}, {"table", "Sequence"}, {"keys", bigKeys}}
        << QJsonObject() << none;
    const Sequence other = namedSequence("Monthly", 42);
    QTest::newRow("saveRecords")
        << plain([sequence, other](JsonUnit& u) { return u.dbSaveSequences({sequence, other}); })
        << QJsonObject{{"command", "database"},
                       {"type", "saveRecords"},
                       {"table", "Sequence"},
                       {"records", QJsonArray{sequence.toJsonVal(), other.toJsonVal()}}}
        << QJsonObject() << none;
    QTest::newRow("getRecords")
        << reading<QVector<Sequence>>(
               [](JsonUnit& u, QVector<Sequence>& v) { return u.dbGetSequences({41, 42}, v); })
        << QJsonObject{{"command", "database"},
                       {"type", "getRecords"},
                       {"table", "Sequence"},
                       {"keys", QJsonArray{"41", "42"}}}
        << QJsonObject{{"records", QJsonArray{sequence.toJsonVal(), other.toJsonVal()}}}
        << QJsonValue(QJsonArray{sequence.toJsonVal(), other.toJsonVal()});
}

void tst_JsonUnitCommands::blockingCommands()
{
    QFETCH(Call, call);
    QFETCH(QJsonObject, request);
    QFETCH(QJsonObject, payload);
    QFETCH(QJsonValue, output);

    ScriptedUnit peer([payload](const QJsonObject& r) { return ScriptedUnit::reply(r, payload); });
    const auto unit = unitConnectedTo(peer.port());
    QJsonValue out;
    QCOMPARE(call(*unit, out), ErrorCodeString());
    QCOMPARE(peer.requests().size(), 1);
    QCOMPARE(withoutUuid(peer.requests().first()), request);
    QCOMPARE(out, output);
}

void tst_JsonUnitCommands::outputsUntouchedOnError()
{
    ScriptedUnit peer([](const QJsonObject& r) {
        return ScriptedUnit::reply(r, {{"softwareName", "x"}, {"status", 1}, {"keys", QJsonArray{"1"}}}, 6, "Busy");
    });
    const auto unit = unitConnectedTo(peer.port());
    QString name("kept");
    qint32 status = 5;
    QVector<qint64> keys{7};
    const ErrorCodeString busy(6, "Busy");
    QCOMPARE(unit->getSoftwareName(name), busy);
    QCOMPARE(unit->metrologyGetStatus(status), busy);
    QCOMPARE(unit->dbGetAllKeysFromTable(Sequence(), keys), busy);
    QCOMPARE(name, QStringLiteral("kept"));
    QCOMPARE(status, 5);
    QCOMPARE(keys, QVector<qint64>{7});
}

void tst_JsonUnitCommands::asyncCommands_data()
{
    QTest::addColumn<AsyncCall>("call");
    QTest::addColumn<QJsonObject>("request");
    const auto wait = [](const QString& type, const QJsonValue& response = QJsonValue::Undefined) {
        QJsonObject request{{"command", "waitState"}, {"type", type}};
        if (!response.isUndefined())
            request.insert("response", response);
        return request;
    };
    const Sequence sequence = namedSequence("Yearly", 41);

    QTest::newRow("idle") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncGoToIdleMode(2000, d); })
                          << QJsonObject{{"command", "run"}, {"mode", "idleMode"}};
    QTest::newRow("externalCal") << AsyncCall([](JsonUnit& u, const eLambda& d) {
        u.asyncGoToExternalCalMode(2000, d);
    }) << QJsonObject{{"command", "elevated"}, {"type", "gotoExternalCalMode"}};
    QTest::newRow("sequence") << AsyncCall([sequence](JsonUnit& u, const eLambda& d) {
        u.asyncRunSequence(sequence, 2000, d);
    }) << QJsonObject{{"command", "run"}, {"mode", "sequenceMode"}, {"sequence", sequence.toJsonVal()}};
    QTest::newRow("cancel") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncCancelSequence(2000, d); })
                            << QJsonObject{{"command", "run"}, {"mode", "cancelSequence"}};
    QTest::newRow("skip") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncSkipTest(2000, d); })
                          << QJsonObject{{"command", "run"}, {"mode", "skipTest"}};
    QTest::newRow("redo numbers") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncRedoTest(5, 1, 2000, d); })
                                  << QJsonObject{{"command", "run"}, {"mode", "redoTest"}, {"index", 5}, {"iteration", 1}};
    QTest::newRow("continue") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncContinueRely(2000, d); })
                              << wait("continue");
    QTest::newRow("info") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncInfoRely(2000, d); })
                          << wait("infoReply");
    QTest::newRow("error") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncErrorRely(2000, d); })
                           << wait("errorReply");
    QTest::newRow("bool") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncBoolRely(true, 2000, d); })
                          << wait("boolReply", true);
    QTest::newRow("int") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncIntRely(-7, 2000, d); })
                         << wait("intReply", -7);
    QTest::newRow("double") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncDoubleRely(2.5, 2000, d); })
                            << wait("doubleReply", 2.5);
    QTest::newRow("string") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncStringRely("4711", 2000, d); })
                            << wait("stringReply", "4711");
    QTest::newRow("handshake") << AsyncCall([](JsonUnit& u, const eLambda& d) { u.asyncHandshake(false, 2000, d); })
                               << QJsonObject{{"command", "handshake"},
                                              {"data", HandshakeDigest::handshake(unitLoopback)}};
}

void tst_JsonUnitCommands::asyncCommands()
{
    QFETCH(AsyncCall, call);
    QFETCH(QJsonObject, request);

    ScriptedUnit peer([](const QJsonObject& r) { return ScriptedUnit::reply(r, {}, 6, "Not now"); });
    const auto unit = unitConnectedTo(peer.port());
    QList<ErrorCodeString> answers;
    call(*unit, [&answers](const ErrorCodeString& err) { answers.append(err); });
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), ErrorCodeString(6, "Not now"));
    QCOMPARE(withoutUuid(peer.requests().value(0)), request);

    // Without a callback the request still goes, and nothing is reported.
    call(*unit, eLambda());
    QTRY_COMPARE(peer.requests().size(), 2);
    QCOMPARE(withoutUuid(peer.requests().value(1)), request);
}

void tst_JsonUnitCommands::asyncTypedResults()
{
    MetCalibration calibration;
    calibration.model = "Reference";
    ScriptedUnit peer([calibration](const QJsonObject& r) {
        const QString type = r.value("type").toString();
        if (type == QLatin1String("linuxCommand"))
            return ScriptedUnit::reply(r, {{"retVal", 3}, {"response", "done"}});
        if (type == QLatin1String("softwareRev"))
            return ScriptedUnit::reply(r, {{"softwareRev", "4.1.10r"}});
        if (type == QLatin1String("getCalibration"))
            return ScriptedUnit::reply(r, {{"calibration", calibration.toJsonVal()}});
        return ScriptedUnit::reply(r); // softwareName without its value
    });
    const auto unit = unitConnectedTo(peer.port());

    int answers = 0;
    unit->asyncLinuxCommand("ls", 2000, [&](const ErrorCodeString& err, qint32 retVal, const QString& response) {
        ++answers;
        QCOMPARE(err, ErrorCodeString());
        QCOMPARE(retVal, 3);
        QCOMPARE(response, QStringLiteral("done"));
    });
    unit->asyncGetSoftwareRev(2000, [&](const ErrorCodeString& err, const Version& rev) {
        ++answers;
        QCOMPARE(err, ErrorCodeString());
        QCOMPARE(rev, Version(4, 1, 10, 'r'));
    });
    unit->asyncGetMetrologyCalibration(2000, [&](const ErrorCodeString& err, const MetCalibration& value) {
        ++answers;
        QCOMPARE(err, ErrorCodeString());
        QCOMPARE(value, calibration);
    });
    unit->asyncGetSoftwareName(2000, [&](const ErrorCodeString& err, const QString& name) {
        ++answers;
        QCOMPARE(err, ErrorCodeString(305, R"(Missing response field: "softwareName")"));
        QCOMPARE(name, QString());
    });
    QTRY_COMPARE(answers, 4);
    QCOMPARE(withoutUuid(peer.requests().value(0)),
             (QJsonObject{{"command", "elevated"}, {"type", "linuxCommand"}, {"linuxCommand", "ls"}}));

    // An error reaches every typed callback with the default value.
    ScriptedUnit refusing([](const QJsonObject& r) { return ScriptedUnit::reply(r, {{"retVal", 3}}, 303, "No"); });
    const auto refused = unitConnectedTo(refusing.port());
    refused->asyncLinuxCommand("ls", 2000, [&](const ErrorCodeString& err, qint32 retVal, const QString& response) {
        ++answers;
        QCOMPARE(err.errorCode, 303);
        QCOMPARE(retVal, 0);
        QCOMPARE(response, QString());
    });
    refused->asyncGetSoftwareRev(2000, [&](const ErrorCodeString& err, const Version& rev) {
        ++answers;
        QCOMPARE(err.errorCode, 303);
        QCOMPARE(rev, Version());
    });
    QTRY_COMPARE(answers, 6);
}

void tst_JsonUnitCommands::dateTimeIsTheSameInstant_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    const QDate date(2024, 3, 10);
    const QTime time(8, 30, 0, 250);
    QTest::newRow("local") << QDateTime(date, time, Qt::LocalTime);
    QTest::newRow("UTC") << QDateTime(date, time, Qt::UTC);
    QTest::newRow("offset") << QDateTime(date, time, Qt::OffsetFromUTC, 5 * 3600 + 1800);
    QTest::newRow("zone") << QDateTime(date, time, QTimeZone("Asia/Tokyo"));
}

// The unit reads the text in the protocol's date-time form; the instant it
// gets must be the one the caller meant, whatever the two zones.
void tst_JsonUnitCommands::dateTimeIsTheSameInstant()
{
    QFETCH(QDateTime, dateTime);
    ScriptedUnit peer([](const QJsonObject& r) { return ScriptedUnit::reply(r); });
    const auto unit = unitConnectedTo(peer.port());
    QCOMPARE(unit->setUnitDateTime(dateTime, "America/Regina"), ErrorCodeString());
    int answers = 0;
    unit->asyncSetUnitDateTime(dateTime, "America/Regina", 2000, [&answers](const ErrorCodeString&) { ++answers; });
    QTRY_COMPARE(answers, 1);

    for (const QJsonObject& request : peer.requests()) {
        QCOMPARE(request.value("command").toString(), QStringLiteral("set"));
        QCOMPARE(request.value("type").toString(), QStringLiteral("dateTime"));
        QCOMPARE(request.value("timeZone").toString(), QStringLiteral("America/Regina"));
        QDateTime read;
        fromQJsonVal(request.value("dateTime"), read);
        QCOMPARE(read.toMSecsSinceEpoch(), dateTime.toMSecsSinceEpoch());
    }
}

void tst_JsonUnitCommands::downloadFaults_data()
{
    QTest::addColumn<ScriptedUnit::Script>("script");
    QTest::addColumn<ErrorCodeString>("err");
    QTest::addColumn<int>("requests");
    const auto chunk = [](const QJsonObject& r, int number, int total) {
        return ScriptedUnit::reply(r, {{"data", "AAEC"}, {"chunkNumber", number}, {"totalChunks", total}});
    };

    QTest::newRow("no totalChunks") << ScriptedUnit::Script([](const QJsonObject& r) {
        return ScriptedUnit::reply(r, {{"data", "AAEC"}, {"chunkNumber", 1}});
    }) << ErrorCodeString(305, R"(Missing response field: "data")") << 1;
    QTest::newRow("refused second chunk") << ScriptedUnit::Script([chunk](const QJsonObject& r) {
        const int n = r.value("chunkNumber").toInt();
        return n == 1 ? chunk(r, 1, 2) : ScriptedUnit::reply(r, {}, 4, "Took to long to query next chunk");
    }) << ErrorCodeString(4, "Took to long to query next chunk") << 2;
    QTest::newRow("always the first chunk") << ScriptedUnit::Script([chunk](const QJsonObject& r) {
        return chunk(r, 1, 3);
    }) << ErrorCodeString(4, "Bad data: the unit answered chunk 1 of 3 to a request for chunk 2 of 3") << 2;
    QTest::newRow("growing total") << ScriptedUnit::Script([chunk](const QJsonObject& r) {
        const int n = r.value("chunkNumber").toInt();
        return chunk(r, n, n + 1);
    }) << ErrorCodeString(4, "Bad data: the unit answered chunk 2 of 3 to a request for chunk 2 of 2") << 2;
}

void tst_JsonUnitCommands::downloadFaults()
{
    QFETCH(ScriptedUnit::Script, script);
    QFETCH(ErrorCodeString, err);
    QFETCH(int, requests);
    ScriptedUnit peer(script);
    const auto unit = unitConnectedTo(peer.port());
    QByteArray data("untouched");
    QCOMPARE(unit->dbGetDatabase(data), err);
    QCOMPARE(data, QByteArray("untouched"));
    QCOMPARE(peer.requests().size(), requests);
    for (int n = 0; n < requests; ++n) {
        QCOMPARE(withoutUuid(peer.requests().at(n)),
                 (QJsonObject{{"command", "get"}, {"type", "database"}, {"chunkNumber", n + 1}}));
    }
}

void tst_JsonUnitCommands::uploadStopsAtTheFirstRefusal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("local.db");
    const QByteArray file = randomBytes(3 * 32768);
    QVERIFY(writeFile(path, file));
    ScriptedUnit peer([](const QJsonObject& r) {
        if (r.value("chunkNumber").toInt() == 2)
            return ScriptedUnit::reply(r, {}, 6, "Cannot upload a new database while unit is busy");
        return ScriptedUnit::reply(r);
    });
    const auto unit = unitConnectedTo(peer.port());
    QVector<double> reported;
    QCOMPARE(unit->dbSetDatabase(path, [&reported](double percent) { reported.append(percent); }),
             ErrorCodeString(6, "Cannot upload a new database while unit is busy"));
    QCOMPARE(reported, percentages(3).mid(0, 1));

    const QVector<QJsonObject> sent = peer.requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(withoutUuid(sent.at(0)),
             (QJsonObject{{"command", "set"},
                          {"type", "database"},
                          {"data", QString::fromLatin1(file.left(32768).toBase64())},
                          {"chunkNumber", 1},
                          {"totalChunks", 3}}));
    QCOMPARE(sent.at(1).value("chunkNumber").toInt(), 2);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonUnitCommands)
#include "tst_JsonUnitCommands.moc"
