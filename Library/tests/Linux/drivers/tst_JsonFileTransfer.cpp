#include "Common/drivers/MessageLogger.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"

#include "helpers/JsonTestHost.h"
#include "helpers/JsonTestPeer.h"
#include "helpers/TestFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {
QJsonObject logFileChunk(const QString& name, int chunkNumber)
{
    return {{"command", "get"}, {"type", "logFile"}, {"filename", name}, {"chunkNumber", chunkNumber}};
}

QJsonObject servedChunk(const QJsonValue& chunkNumber)
{
    return {{"command", "get"}, {"type", "testFile"}, {"chunkNumber", chunkNumber}};
}

QJsonObject sentChunk(const QByteArray& bytes, int chunkNumber, int totalChunks, const QString& name = "Test")
{
    return {{"command", "set"},
            {"type", "testFile"},
            {"name", name},
            {"data", QString::fromLatin1(bytes.toBase64())},
            {"chunkNumber", chunkNumber},
            {"totalChunks", totalChunks}};
}

// Asks for chunk after chunk until the last, as a client does.
QByteArray fetchAll(JsonTestPeer& peer, const std::function<QJsonObject(int)>& chunkRequest, int* totalChunks)
{
    QByteArray file;
    for (int n = 1;; ++n) {
        const QJsonObject reply = peer.request(chunkRequest(n));
        if (replyCode(reply) != 0 || reply.value("chunkNumber").toInt() != n)
            return "fetch failed at chunk " + QByteArray::number(n);
        const QStringList keys{"chunkNumber", "data", "errorCode", "errorString", "totalChunks", "uuid"};
        if (reply.keys() != keys)
            return "unexpected keys";
        file += QByteArray::fromBase64(reply.value("data").toString().toLatin1());
        *totalChunks = reply.value("totalChunks").toInt();
        if (n >= *totalChunks)
            return file;
    }
}
}

class tst_JsonFileTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { MessageLogger::closeLogFiles(); }
    void logFileDownloaded_data();
    void logFileDownloaded();
    void logFileNamesOutsideTheFolderRefused_data();
    void logFileNamesOutsideTheFolderRefused();
    void chunkRequestsRefused_data();
    void chunkRequestsRefused();
    void fileUploadedInChunks();
    void singleChunkUploadAnsweredByTheConsumerOnly();
    void uploadChunksRefused_data();
    void uploadChunksRefused();
    void refusedChunkLeavesTheTransfer();
    void transfersForgottenWhenTheClientDawdles();
    void uploadPastTheBoundDropsPeer_data();
    void uploadPastTheBoundDropsPeer();

private:
    QTemporaryDir dir;
    QString logs;
};

void tst_JsonFileTransfer::initTestCase()
{
    QVERIFY(dir.isValid());
    logs = dir.filePath("logs");
    MessageLogger::SetupLogFiles(logs, 1048576, 20971520);
    QDir().mkpath(dir.filePath("logs/subdir"));
    QVERIFY(writeFile(dir.filePath("secret.txt"), "outside the log folder"));
    QVERIFY(writeFile(dir.filePath("logs/subdir/inner.log"), "one level down"));
    QVERIFY(QFile::link(dir.filePath("secret.txt"), dir.filePath("logs/link.log")));
}

void tst_JsonFileTransfer::logFileDownloaded_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("totalChunks");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one byte") << 1 << 1;
    QTest::newRow("exactly one chunk") << 65536 << 1;
    QTest::newRow("one byte over") << 65537 << 2;
    QTest::newRow("several chunks") << 200000 << 4;
}

void tst_JsonFileTransfer::logFileDownloaded()
{
    QFETCH(int, size);
    QFETCH(int, totalChunks);
    const QByteArray content = randomBytes(size);
    QVERIFY(writeFile(logs + "/Log_sample.log", content));

    JsonTestHost host;
    JsonTestPeer peer(host.port());
    int total = -1;
    const QByteArray fetched = fetchAll(peer, [](int n) { return logFileChunk("Log_sample.log", n); }, &total);
    QCOMPARE(total, totalChunks);
    QCOMPARE(fetched.size(), content.size());
    QVERIFY(fetched == content);
}

void tst_JsonFileTransfer::logFileNamesOutsideTheFolderRefused_data()
{
    QTest::addColumn<QJsonValue>("filename");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString unknown = QStringLiteral("Unknown log file");
    QTest::newRow("parent folder") << QJsonValue("../secret.txt") << 100 << unknown;
    QTest::newRow("dot dot") << QJsonValue("..") << 100 << unknown;
    QTest::newRow("dot") << QJsonValue(".") << 100 << unknown;
    QTest::newRow("empty") << QJsonValue("") << 100 << unknown;
    QTest::newRow("into a subfolder") << QJsonValue("subdir/inner.log") << 100 << unknown;
    QTest::newRow("a subfolder") << QJsonValue("subdir") << 100 << unknown;
    QTest::newRow("absolute path") << QJsonValue(dir.filePath("secret.txt")) << 100 << unknown;
    QTest::newRow("backslashes") << QJsonValue("..\\secret.txt") << 100 << unknown;
    QTest::newRow("link leading out") << QJsonValue("link.log") << 100 << unknown;
    QTest::newRow("no such file") << QJsonValue("Log_missing.log") << 100 << unknown;
    QTest::newRow("name not text") << QJsonValue(5) << 306 << R"(Wrong field type: "filename" must be a String)";
    QTest::newRow("no name") << QJsonValue(QJsonValue::Undefined) << 305 << R"(Missing field: "filename")";
}

void tst_JsonFileTransfer::logFileNamesOutsideTheFolderRefused()
{
    QFETCH(QJsonValue, filename);
    QFETCH(int, code);
    QFETCH(QString, message);
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    QJsonObject request{{"command", "get"}, {"type", "logFile"}, {"chunkNumber", 1}};
    if (!filename.isUndefined())
        request.insert("filename", filename);
    const QJsonObject reply = peer.request(request);
    QCOMPARE(reply.keys(), (QStringList{"errorCode", "errorString", "uuid"}));
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
    // Nothing was loaded for a later chunk to hand out.
    QCOMPARE(replyCode(peer.request(logFileChunk(filename.toString(), 2))), 4);
}

void tst_JsonFileTransfer::chunkRequestsRefused_data()
{
    QTest::addColumn<int>("served");               // bytes of the file behind "testFile"
    QTest::addColumn<QList<QJsonObject>>("before"); // answered requests first
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("data");

    QTest::newRow("later chunk first") << 70000 << QList<QJsonObject>{} << servedChunk(2) << 4
                                       << "Took to long to query next chunk" << "";
    QTest::newRow("past the last chunk") << 70000 << QList<QJsonObject>{servedChunk(1)} << servedChunk(3) << 4
                                         << "That chunk does not exist. Out of bounds" << "";
    QTest::newRow("other transfer's chunk") << 70000 << QList<QJsonObject>{servedChunk(1)}
                                            << logFileChunk("Log_sample.log", 2) << 4 << "Request first chunk please"
                                            << "";
    QTest::newRow("chunk 0 selects nothing") << 70000 << QList<QJsonObject>{servedChunk(1)} << servedChunk(0) << 0
                                             << "" << "";
    QTest::newRow("empty file, chunk 2") << 0 << QList<QJsonObject>{servedChunk(1)} << servedChunk(2) << 4
                                         << "Took to long to query next chunk" << "";
    QTest::newRow("chunk number as text") << 70000 << QList<QJsonObject>{} << servedChunk("1") << 306
                                          << R"(Wrong field type: "chunkNumber" must be an integer)" << "";
    QTest::newRow("no chunk number") << 70000 << QList<QJsonObject>{}
                                     << QJsonObject{{"command", "get"}, {"type", "testFile"}} << 305
                                     << R"(Missing field: "chunkNumber")" << "";
}

void tst_JsonFileTransfer::chunkRequestsRefused()
{
    QFETCH(int, served);
    QFETCH(QList<QJsonObject>, before);
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, data);

    JsonTestHost host;
    JsonTestPeer peer(host.port());
    QCOMPARE(replyCode(peer.request({{"command", "get"}, {"type", "softwareRev"}})), 0);
    host.last()->served = randomBytes(served);
    for (const QJsonObject& step : before)
        QCOMPARE(replyCode(peer.request(step)), 0);
    const QJsonObject reply = peer.request(request);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
    QCOMPARE(reply.value("data").toString(), data);
}

void tst_JsonFileTransfer::fileUploadedInChunks()
{
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    const QByteArray file = randomBytes(100000);
    QCOMPARE(replyCode(peer.request(sentChunk(file.left(40000), 1, 3))), 0);
    // Base64 with a line break in it: characters outside the alphabet are skipped.
    QJsonObject second = sentChunk(file.mid(40000, 40000), 2, 3);
    second.insert("data", second.value("data").toString().insert(100, "\n"));
    QCOMPARE(replyCode(peer.request(second)), 0);
    QCOMPARE(host.last()->filesReceived, 0);
    QCOMPARE(replyCode(peer.request(sentChunk(file.mid(80000), 3, 3))), 0);
    QCOMPARE(host.last()->filesReceived, 1);
    QVERIFY(host.last()->received == file);
}

void tst_JsonFileTransfer::singleChunkUploadAnsweredByTheConsumerOnly()
{
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    const QString upload = JsonTestPeer::newUuid();
    const QString behind = JsonTestPeer::newUuid();
    QJsonObject chunk = sentChunk("whole file", 1, 1);
    chunk.insert("uuid", upload);
    peer.send(chunk);
    peer.send({{"uuid", behind}, {"command", "get"}, {"type", "softwareRev"}});
    QCOMPARE(peer.next().value("uuid").toString(), upload);
    QCOMPARE(peer.next().value("uuid").toString(), behind);
    QCOMPARE(host.last()->received, QByteArray("whole file"));
}

void tst_JsonFileTransfer::uploadChunksRefused_data()
{
    QTest::addColumn<QList<QJsonObject>>("before"); // chunks accepted first
    QTest::addColumn<QJsonObject>("chunk");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QByteArray part("part");
    const QList<QJsonObject> none;
    const QList<QJsonObject> first{sentChunk(part, 1, 3)};
    QTest::newRow("chunk 0") << none << sentChunk(part, 0, 3) << 4 << "chunkNumber should at least 1";
    QTest::newRow("no chunks in all") << none << sentChunk(part, 1, 0) << 4 << "totalChunks should be at least 1";
    QTest::newRow("chunk beyond the total") << none << sentChunk(part, 3, 2) << 4
                                            << "chunkNum must not be greater than totalChunks";
    QTest::newRow("chunk skipped") << first << sentChunk(part, 3, 3) << 4 << "Data chunks are not in correct order";
    QTest::newRow("chunk repeated") << QList<QJsonObject>{sentChunk(part, 1, 3), sentChunk(part, 2, 3)}
                                    << sentChunk(part, 2, 3) << 4 << "Data chunks are not in correct order";
    QTest::newRow("total changed") << first << sentChunk(part, 2, 4) << 4 << "Total chunks has changed";
    QTest::newRow("another transfer began") << QList<QJsonObject>{sentChunk(part, 1, 3), sentChunk(part, 1, 3, "B")}
                                            << sentChunk(part, 2, 3) << 4 << "Send first chunk please";
    QTest::newRow("empty first chunk") << QList<QJsonObject>{sentChunk(QByteArray(), 1, 2)} << sentChunk(part, 2, 2)
                                       << 4
                                       << "File cache is empty. Either took too long to set next chunk or did not "
                                          "send a first chunk";
    QTest::newRow("no first chunk") << none << sentChunk(part, 2, 3) << 4 << "Send first chunk please";

    QJsonObject noData = sentChunk(part, 1, 1);
    noData.remove("data");
    QTest::newRow("no data") << none << noData << 305 << R"(Missing field: "data")";
    QJsonObject textNumber = sentChunk(part, 1, 1);
    textNumber.insert("totalChunks", "1");
    QTest::newRow("total as text") << none << textNumber << 306
                                   << R"(Wrong field type: "totalChunks" must be an integer)";
}

void tst_JsonFileTransfer::uploadChunksRefused()
{
    QFETCH(QList<QJsonObject>, before);
    QFETCH(QJsonObject, chunk);
    QFETCH(int, code);
    QFETCH(QString, message);

    JsonTestHost host;
    JsonTestPeer peer(host.port());
    for (const QJsonObject& step : before)
        QCOMPARE(replyCode(peer.request(step)), 0);
    const QJsonObject reply = peer.request(chunk);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(reply.value("errorString").toString(), message);
    QCOMPARE(host.last()->filesReceived, 0);
}

void tst_JsonFileTransfer::refusedChunkLeavesTheTransfer()
{
    JsonTestHost host;
    JsonTestPeer peer(host.port());
    QCOMPARE(replyCode(peer.request(sentChunk("ab", 1, 2))), 0);
    QCOMPARE(replyCode(peer.request(sentChunk("xx", 2, 5))), 4);
    QCOMPARE(replyCode(peer.request(sentChunk("yy", 1, 1, "Other"))), 0);
    QCOMPARE(replyCode(peer.request(sentChunk("cd", 2, 2))), 4);

    QCOMPARE(replyCode(peer.request(sentChunk("ab", 1, 2))), 0);
    QCOMPARE(replyCode(peer.request(sentChunk("cd", 3, 2))), 4);
    QCOMPARE(replyCode(peer.request(sentChunk("cd", 2, 2))), 0);
    QCOMPARE(host.last()->received, QByteArray("abcd"));
}

// A timeout of zero runs out before the next request can arrive.
void tst_JsonFileTransfer::transfersForgottenWhenTheClientDawdles()
{
    JsonClientSettings settings;
    settings.fileCacheTimeoutMs = 0;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());
    QCOMPARE(replyCode(peer.request({{"command", "get"}, {"type", "softwareRev"}})), 0);
    host.last()->served = randomBytes(70000);

    QCOMPARE(replyCode(peer.request(servedChunk(1))), 0);
    QCOMPARE(peer.request(servedChunk(2)).value("errorString").toString(),
             QStringLiteral("Took to long to query next chunk"));

    QCOMPARE(replyCode(peer.request(sentChunk("ab", 1, 2))), 0);
    QCOMPARE(peer.request(sentChunk("cd", 2, 2)).value("errorString").toString(),
             QStringLiteral(
                 "File cache is empty. Either took too long to set next chunk or did not send a first chunk"));
}

void tst_JsonFileTransfer::uploadPastTheBoundDropsPeer_data()
{
    QTest::addColumn<QList<QJsonObject>>("before");
    QTest::addColumn<QJsonObject>("chunk");
    QTest::newRow("first chunk too large") << QList<QJsonObject>{} << sentChunk(QByteArray(101, 'x'), 1, 2);
    QTest::newRow("file grows past the bound") << QList<QJsonObject>{sentChunk(QByteArray(60, 'x'), 1, 2)}
                                               << sentChunk(QByteArray(41, 'x'), 2, 2);
}

void tst_JsonFileTransfer::uploadPastTheBoundDropsPeer()
{
    QFETCH(QList<QJsonObject>, before);
    QFETCH(QJsonObject, chunk);
    JsonClientSettings settings;
    settings.maxUploadSize = 100;
    JsonTestHost host(settings);
    JsonTestPeer peer(host.port());
    for (const QJsonObject& step : before)
        QCOMPARE(replyCode(peer.request(step)), 0);
    const QJsonObject reply = peer.request(chunk);
    QCOMPARE(replyCode(reply), 102);
    QCOMPARE(reply.value("errorString").toString(), QStringLiteral("File too large: more than 100 bytes"));
    QVERIFY(peer.waitForDisconnected());
    QCOMPARE(host.last()->filesReceived, 0);

    // Exactly the bound is fine.
    JsonTestPeer other(host.port());
    QCOMPARE(replyCode(other.request(sentChunk(QByteArray(60, 'x'), 1, 2))), 0);
    QCOMPARE(replyCode(other.request(sentChunk(QByteArray(40, 'x'), 2, 2))), 0);
    QCOMPARE(host.last()->received.size(), 100);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonFileTransfer)
#include "tst_JsonFileTransfer.moc"
