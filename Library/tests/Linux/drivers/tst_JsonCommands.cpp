#include "Common/drivers/MessageLogger.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"

#include "helpers/DbTestFiles.h"
#include "helpers/JsonRecordedConnection.h"
#include "helpers/ResultTreeBuilder.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
QJsonObject softwareNameRequest()
{
    return {{"command", "get"}, {"type", "softwareName"}};
}

QJsonObject sequence()
{
    QJsonObject test = TestSetup().toJsonObj();
    QJsonObject record = Sequence().toJsonObj();
    record.insert("sequenceName", "Bench check");
    record.insert("setups", QJsonArray{test, test});
    return record;
}

QJsonObject databaseChunk(const QByteArray& bytes, int chunkNumber, int totalChunks)
{
    return {{"command", "set"},
            {"type", "database"},
            {"data", QString::fromLatin1(bytes.toBase64())},
            {"chunkNumber", chunkNumber},
            {"totalChunks", totalChunks}};
}

// A readable database whose index has lost its one entry: its own
// integrity check finds the row missing from the index.
QByteArray indexWithoutItsEntries()
{
    QTemporaryDir scratch;
    const QString path = DbTestFiles::seedCopy(scratch.filePath("damaged.db"));
    QString rootPage;
    {
        DatabaseHandle db(path);
        ResultTreeBuilder builder;
        if (db.saveMeterStationSequenceResult(builder.station()).errorCode != 0)
            return QByteArray();
        rootPage = DbTestFiles::value(db, "SELECT rootpage FROM sqlite_master WHERE name = "
                                          "'idx_MeterStationSequenceResult_meterStationId'");
    }
    QByteArray bytes = DbTestFiles::readBytes(path);
    const int pageSize = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
    const int header = (rootPage.toInt() - 1) * pageSize;
    // The cell count of the index's only page.
    bytes[header + 3] = 0;
    bytes[header + 4] = 0;
    return bytes;
}

using CommandsConnection = JsonRecordedConnection;
}

class tst_JsonCommands : public QObject
{
    Q_OBJECT

private slots:
    // Before any other test sets up a log folder in this process.
    void logCommandsRefusedBeforeTheLogFolderIsSet_data();
    void logCommandsRefusedBeforeTheLogFolderIsSet();
    void forwardedRequestsAnsweredByTheCore_data();
    void forwardedRequestsAnsweredByTheCore();
    void refusedBeforeReachingTheCore_data();
    void refusedBeforeReachingTheCore();
    void notificationsAnsweredAtOnce_data();
    void notificationsAnsweredAtOnce();
    void answerFromAnotherThreadComesBack();
    void logFileNamesNewestFirst();
    void logFileNamesOfAnEmptyFolder();
    void databaseDownloaded();
    void missingDatabaseIsNoEmptyDownload();
    void databaseReplaced_data();
    void databaseReplaced();
    void databaseRefusedWhileBusy();

private:
    QTemporaryDir dir;
};

void tst_JsonCommands::forwardedRequestsAnsweredByTheCore_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("call");

    const QJsonObject run{{"command", "run"}};
    auto with = [](QJsonObject object, const QJsonObject& more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            object.insert(it.key(), it.value());
        return object;
    };
    QTest::newRow("idle") << with(run, {{"mode", "idle"}}) << "gotoIdleModeReq";
    QTest::newRow("idleMode") << with(run, {{"mode", "idleMode"}}) << "gotoIdleModeReq";
    QTest::newRow("sequenceMode") << with(run, {{"mode", "sequenceMode"}, {"sequence", sequence()}})
                                  << "gotoSequenceModeReq Bench check 2";
    QTest::newRow("sequence") << with(run, {{"mode", "sequence"}, {"sequence", sequence()}})
                              << "gotoSequenceModeReq Bench check 2";
    QTest::newRow("cancelSequence") << with(run, {{"mode", "cancelSequence"}}) << "cancelSequenceReq 3020: Skipped";
    QTest::newRow("skipTest") << with(run, {{"mode", "skipTest"}}) << "skipCurrentTestReq";

    const QJsonObject redo = with(run, {{"mode", "redoTest"}, {"index", 3}, {"iteration", 2}});
    QTest::newRow("redo, no mode: mode 1, phase ignored") << with(redo, {{"phase", 7}}) << "redoTestReq 3 2 1 0";
    QTest::newRow("redo mode 0 keeps the phase's low byte")
        << with(redo, {{"redoMode", 0}, {"phase", 257}}) << "redoTestReq 3 2 0 1";
    QTest::newRow("redo mode 2 sends phase 0") << with(redo, {{"redoMode", 2}, {"phase", 5}}) << "redoTestReq 3 2 2 0";
    QTest::newRow("redo mode 2 needs no phase") << with(redo, {{"redoMode", 2}}) << "redoTestReq 3 2 2 0";

    const QJsonObject wait{{"command", "waitState"}};
    QTest::newRow("continue") << with(wait, {{"type", "continue"}}) << "continuePressed";
    for (const char* name : {"info", "infoReply"})
        QTest::newRow(name) << with(wait, {{"type", name}}) << "infoReply";
    for (const char* name : {"error", "errorReply"})
        QTest::newRow(name) << with(wait, {{"type", name}}) << "errorReply";
    QTest::newRow("bool") << with(wait, {{"type", "bool"}, {"response", true}}) << "boolResponse true";
    QTest::newRow("boolReply") << with(wait, {{"type", "boolReply"}, {"response", false}}) << "boolResponse false";
    QTest::newRow("int 2.0 is 2") << with(wait, {{"type", "int"}, {"response", 2.0}}) << "intResponse 2";
    QTest::newRow("intReply") << with(wait, {{"type", "intReply"}, {"response", -7}}) << "intResponse -7";
    QTest::newRow("double") << with(wait, {{"type", "double"}, {"response", 2.5}}) << "doubleResponse 2.5";
    QTest::newRow("doubleReply") << with(wait, {{"type", "doubleReply"}, {"response", 4}}) << "doubleResponse 4";
    QTest::newRow("string") << with(wait, {{"type", "string"}, {"response", "A-7"}}) << "stringResponse A-7";
    QTest::newRow("stringReply") << with(wait, {{"type", "stringReply"}, {"response", ""}}) << "stringResponse ";

    const QJsonObject set{{"command", "set"}};
    QTest::newRow("dateTime, UTC text to local time")
        << with(set, {{"type", "dateTime"}, {"dateTime", "2024-02-29 13:14:15.016"}, {"timeZone", "America/Regina"}})
        << "setDateTimeReq 2024-02-29T13:14:15.016Z local America/Regina";
    QTest::newRow("dateTime that does not fit goes on invalid")
        << with(set, {{"type", "dateTime"}, {"dateTime", "2024-02-29T13:14:15"}, {"timeZone", "UTC"}})
        << "setDateTimeReq invalid local UTC";
    QTest::newRow("saveTestResults") << with(set, {{"type", "saveTestResults"}}) << "saveTestResultsReq";
}

// The core's answer, and only its first, becomes the reply: nothing is sent
// before it, whatever the core says is passed on unchanged.
void tst_JsonCommands::forwardedRequestsAnsweredByTheCore()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, call);
    CommandsConnection c;
    const QString uuid = JsonTestPeer::newUuid();
    request.insert("uuid", uuid);
    c.peer.send(request);

    // A later request overtakes the one the core has not answered yet.
    QCOMPARE(c.peer.request(softwareNameRequest()).value("softwareName").toString(), QString("TestUnit"));
    QCOMPARE(c.recorder->calls, QStringList{call});
    QVERIFY(c.recorder->answer);

    c.recorder->answer(ErrorCodeString(ERR_WRONG_STATE, "Not while testing"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answered twice"));
    c.recorder->answer(ErrorCodeString());
    const QJsonObject reply = c.peer.next();
    QCOMPARE(reply, (QJsonObject{{"uuid", uuid}, {"errorCode", 6}, {"errorString", "Not while testing"}}));
    // The second answer was dropped: the next frame is the next request's.
    QVERIFY(c.peer.request(softwareNameRequest()).contains("softwareName"));
}

void tst_JsonCommands::refusedBeforeReachingTheCore_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("mode of another case") << QJsonObject{{"command", "run"}, {"mode", "Idle"}} << 304 << "Unknown mode";
    QTest::newRow("run without mode") << QJsonObject{{"command", "run"}, {"type", "idle"}} << 305
                                      << "Missing field: \"mode\"";
    QTest::newRow("sequence as an array")
        << QJsonObject{{"command", "run"}, {"mode", "sequenceMode"}, {"sequence", QJsonArray()}} << 306
        << "Wrong field type: \"sequence\" must be an object";
    QTest::newRow("redo without iteration") << QJsonObject{{"command", "run"}, {"mode", "redoTest"}, {"index", 1}}
                                            << 305 << "Missing field: \"iteration\"";
    QTest::newRow("redo mode 0 without phase")
        << QJsonObject{{"command", "run"}, {"mode", "redoTest"}, {"index", 1}, {"iteration", 1}, {"redoMode", 0}}
        << 305 << "Missing field: \"phase\"";
    QTest::newRow("redo mode as text")
        << QJsonObject{{"command", "run"}, {"mode", "redoTest"}, {"index", 1}, {"iteration", 1}, {"redoMode", "0"}}
        << 306 << "Wrong field type: \"redoMode\" must be an integer";
    QTest::newRow("bool answer as text")
        << QJsonObject{{"command", "waitState"}, {"type", "bool"}, {"response", "true"}} << 306
        << "Wrong field type: \"response\" must be a boolean";
    QTest::newRow("int answer with a fraction")
        << QJsonObject{{"command", "waitState"}, {"type", "int"}, {"response", 2.5}} << 306
        << "Wrong field type: \"response\" must be an integer";
    QTest::newRow("string answer missing") << QJsonObject{{"command", "waitState"}, {"type", "stringReply"}} << 305
                                           << "Missing field: \"response\"";
    QTest::newRow("unknown prompt") << QJsonObject{{"command", "waitState"}, {"type", "Continue"}} << 304
                                    << "Unknown type";
    QTest::newRow("dateTime without zone")
        << QJsonObject{{"command", "set"}, {"type", "dateTime"}, {"dateTime", "2024-02-29 13:14:15.016"}} << 305
        << "Missing field: \"timeZone\"";
    QTest::newRow("unknown set") << QJsonObject{{"command", "set"}, {"type", "time"}} << 304 << "Unknown type";
    QTest::newRow("unknown get") << QJsonObject{{"command", "get"}, {"type", "softwarename"}} << 304 << "Unknown type";
    QTest::newRow("misc of another case") << QJsonObject{{"command", "misc"}, {"type", "Beep"}} << 304
                                          << "Unknown type";
    QTest::newRow("misc without type") << QJsonObject{{"command", "misc"}} << 305 << "Missing field: \"type\"";
}

void tst_JsonCommands::refusedBeforeReachingTheCore()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    CommandsConnection c;
    const QJsonObject reply = c.peer.request(request);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
    QCOMPARE(c.recorder->calls, QStringList());
}

void tst_JsonCommands::notificationsAnsweredAtOnce_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("call");
    QTest::newRow("beep") << "beep" << "beepReq";
    QTest::newRow("identify") << "identify" << "identifyUnitReq";
}

void tst_JsonCommands::notificationsAnsweredAtOnce()
{
    QFETCH(QString, type);
    QFETCH(QString, call);
    CommandsConnection c;
    const QJsonObject reply = c.peer.request({{"command", "misc"}, {"type", type}});
    QCOMPARE(replyCode(reply), 0);
    QCOMPARE(reply.keys(), (QStringList{"errorCode", "errorString", "uuid"}));
    QCOMPARE(c.recorder->calls, QStringList{call});
}

// A receiver that calls back from its own thread still has its answer sent
// from the connection's thread, once.
void tst_JsonCommands::answerFromAnotherThreadComesBack()
{
    CommandsConnection c;
    const QString uuid = c.sendAndAwaitCall({{"command", "run"}, {"mode", "skipTest"}});
    QVERIFY(c.recorder->answer);
    const eLambda answer = c.recorder->answer;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answered twice"));
    std::unique_ptr<QThread> core(QThread::create([answer] {
        answer(ErrorCodeString(ERR_BUSY, "Core busy"));
        answer(ErrorCodeString());
    }));
    core->start();
    QVERIFY(core->wait(5000));
    const QJsonObject reply = c.peer.next();
    QCOMPARE(reply.value("uuid").toString(), uuid);
    QCOMPARE(replyCode(reply), 7);
    QVERIFY(c.peer.request(softwareNameRequest()).contains("softwareName"));
}

void tst_JsonCommands::logCommandsRefusedBeforeTheLogFolderIsSet_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("logFileNames") << QJsonObject{{"command", "get"}, {"type", "logFileNames"}} << 3
                                  << "Cannot find log files.";
    QTest::newRow("logFile") << QJsonObject{{"command", "get"}, {"type", "logFile"}, {"filename", "unit.db"},
                                            {"chunkNumber", 1}}
                             << 100 << "Unknown log file";
}

// The working directory is no log folder: its files are neither listed nor
// sent.
void tst_JsonCommands::logCommandsRefusedBeforeTheLogFolderIsSet()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    QVERIFY(!MessageLogger::hasDir());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    DbTestFiles::writeBytes(dir.filePath("unit.db"), "secret");

    CommandsConnection c;
    const QJsonObject reply = c.peer.request(request);
    QDir::setCurrent(before);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
    QVERIFY(!reply.contains("data"));
}

void tst_JsonCommands::logFileNamesNewestFirst()
{
    const QString logs = dir.filePath("logs");
    MessageLogger::SetupLogFiles(logs, 1048576, 20971520);
    const QString current = MessageLogger::getDir().entryList(QDir::Files).value(0);
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [name, age] : {std::pair<QString, int>{"old.log", 300}, {"older.log", 600}}) {
        DbTestFiles::writeBytes(logs + '/' + name, "x");
        QFile file(logs + '/' + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
    }
    // None of these is a log file that could be asked for.
    QDir().mkpath(logs + "/folder.log");
    DbTestFiles::writeBytes(logs + "/.hidden.log", "x");
    QVERIFY(QFile::link(logs + "/old.log", logs + "/link.log"));

    CommandsConnection c;
    const QJsonObject reply = c.peer.request({{"command", "get"}, {"type", "logFileNames"}});
    MessageLogger::closeLogFiles();
    QCOMPARE(replyCode(reply), 0);
    QCOMPARE(reply.value("logFileNames").toArray(), (QJsonArray{current, "old.log", "older.log"}));
}

void tst_JsonCommands::logFileNamesOfAnEmptyFolder()
{
    const QString logs = dir.filePath("empty");
    MessageLogger::SetupLogFiles(logs, 1048576, 20971520);
    MessageLogger::closeLogFiles();
    for (const QString& name : QDir(logs).entryList(QDir::Files))
        QFile::remove(logs + '/' + name);

    CommandsConnection c;
    const QJsonObject reply = c.peer.request({{"command", "get"}, {"type", "logFileNames"}});
    QCOMPARE(replyCode(reply), 3);
    QCOMPARE(reply.value("errorString").toString(), QString("Cannot find log files."));
}

void tst_JsonCommands::databaseDownloaded()
{
    const QString path = DbTestFiles::seedCopy(dir.filePath("unit.db"));
    const QByteArray content = DbTestFiles::readBytes(path);
    QVERIFY(content.size() > 65536);
    CommandsConnection c(path);
    QByteArray fetched;
    int total = 0;
    for (int n = 1; n == 1 || n <= total; ++n) {
        const QJsonObject reply = c.peer.request({{"command", "get"}, {"type", "database"}, {"chunkNumber", n}});
        QCOMPARE(replyCode(reply), 0);
        total = reply.value("totalChunks").toInt();
        fetched += QByteArray::fromBase64(reply.value("data").toString().toLatin1());
    }
    QCOMPARE(total, int((content.size() + 65535) / 65536));
    QVERIFY(fetched == content);
}

void tst_JsonCommands::missingDatabaseIsNoEmptyDownload()
{
    CommandsConnection c(dir.filePath("missing.db"));
    const QJsonObject reply = c.peer.request({{"command", "get"}, {"type", "database"}, {"chunkNumber", 1}});
    QCOMPARE(replyCode(reply), 101);
    QCOMPARE(reply.value("errorString").toString(), QString("Failed to open database"));
    QVERIFY(!reply.contains("data"));
}

void tst_JsonCommands::databaseReplaced_data()
{
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<int>("code");

    const QString other = DbTestFiles::seedCopy(dir.filePath("other.db"));
    QTest::newRow("a database of the schema") << DbTestFiles::readBytes(other) << 0;
    QTest::newRow("bytes that are no database") << QByteArray(70000, 'x') << int(ERR_DB_MODIFIER) + 26;
    QTest::newRow("a database that fails the integrity check") << indexWithoutItsEntries() << int(ERR_DB_INTEGRITY);
    {
        DatabaseHandle db(other);
        QCOMPARE(db.querySqlite3(QStringLiteral("DROP TABLE Tag")).errorCode, 0);
    }
    QTest::newRow("a database without a table of the schema") << DbTestFiles::readBytes(other)
                                                               << int(ERR_DB_INTEGRITY);
}

// The result of the replacement is the last chunk's reply. Only a file that
// passed the checks replaces the live one, which is then flushed and the
// change announced; a refused one leaves every byte of it.
void tst_JsonCommands::databaseReplaced()
{
    QFETCH(QByteArray, replacement);
    QFETCH(int, code);
    const QString path = DbTestFiles::seedCopy(dir.filePath("live.db"));
    const QByteArray before = DbTestFiles::readBytes(path);

    CommandsConnection c(path);
    const int half = replacement.size() / 2;
    QCOMPARE(replyCode(c.peer.request(databaseChunk(replacement.left(half), 1, 2))), 0);
    QCOMPARE(c.recorder->calls, QStringList());
    const QJsonObject last = c.peer.request(databaseChunk(replacement.mid(half), 2, 2));
    QCOMPARE(replyCode(last), code);
    const bool replaced = code == 0;
    QVERIFY(DbTestFiles::readBytes(path) == (replaced ? replacement : before));
    QCOMPARE(c.recorder->calls, replaced ? QStringList{"databaseUpdated"} : QStringList());

    // "sync", by the scripted runner.
    const QVector<SimCommandCall> calls = c.platform.runner().calls();
    QCOMPARE(calls.size(), replaced ? 1 : 0);
    if (replaced) {
        QCOMPARE(calls.first().program, QString("sync"));
        QVERIFY(calls.first().detached);
    }
}

void tst_JsonCommands::databaseRefusedWhileBusy()
{
    const QString path = DbTestFiles::seedCopy(dir.filePath("busy.db"));
    const QByteArray replacement = DbTestFiles::readBytes(DbTestFiles::seedCopy(dir.filePath("next.db")));
    CommandsConnection c(path);
    const int half = replacement.size() / 2;
    QCOMPARE(replyCode(c.peer.request(databaseChunk(replacement.left(half), 1, 2))), 0);

    c.unit().dbSyncAllowed = false;
    const QJsonObject refused = c.peer.request(databaseChunk(replacement.mid(half), 2, 2));
    QCOMPARE(replyCode(refused), 6);
    QCOMPARE(refused.value("errorString").toString(), QString("Cannot upload a new database while unit is busy"));

    // The transfer is as it was: the same chunk completes it once allowed.
    c.unit().dbSyncAllowed = true;
    QCOMPARE(replyCode(c.peer.request(databaseChunk(replacement.mid(half), 2, 2))), 0);
    QVERIFY(DbTestFiles::readBytes(path) == replacement);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonCommands)
#include "tst_JsonCommands.moc"
