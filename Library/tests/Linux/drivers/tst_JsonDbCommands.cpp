/*
 * Sends database commands as JSON frames over a recorded connection and checks the reply code, the
 * error text, the announcements made and the state of the database file. Before each test function
 * and each of its data rows, init makes a fresh copy of a seed database and a new connection to
 * it, so no row sees what another one wrote. Most tests store a few sequences through
 * saveSequences, which also empties the list of recorded calls, and then send the request under
 * test. The file is also examined beside the connection, through a separate DatabaseHandle or as
 * raw bytes.
 */
#include "Common/structs/jsonable/JsonConvert.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReplyCode.h"

#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"
#include "helpers/JsonRecordedConnection.h"
#include "helpers/ResultTreeBuilder.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using DbWriteFixtures::stamped;

namespace {
// Tests that fetch a column named "message" must call this as ::message, since their local
// variable hides it.
QString message(const QJsonObject& reply)
{
    return reply.value("errorString").toString();
}

// The array field is left out when arrayKey is empty, which is how the rows about missing fields
// are built. With a key but no array, a JSON null would be sent.
QJsonObject dbRequest(const QString& type, const QString& table, const QString& arrayKey = QString(),
                      const QJsonValue& array = QJsonValue())
{
    QJsonObject request{{"command", "database"}, {"type", type}, {"table", table}};
    if (!arrayKey.isEmpty())
        request.insert(arrayKey, array);
    return request;
}

template <typename R>
QJsonArray recordsOf(const QVector<R>& records)
{
    return toQJsonValue(records).toArray();
}

// Keys travel as decimal text, such as "41". A JSON number held as a double is exact only up to
// 2^53, less than a qint64 can hold, and the server side reads a number in this place as key 0.
QJsonArray keyTexts(const QVector<qint64>& keys)
{
    return toQJsonValue(keys).toArray();
}

// The ratio carries the key of the record that owns it. It has to match, because the record is
// later compared whole with what the database gives back.
CtLibrary ctLibrary(qint64 key)
{
    CtLibrary record = stamped(CtLibrary(), key);
    record.ctModel = QStringLiteral("CT-400");
    CtLibraryRatio ratio;
    ratio.ctLibraryKey = key;
    ratio.priNoml = 400;
    ratio.secNoml = 5;
    ratio.accClass = QStringLiteral("0.3");
    ratio.burdenClass = QStringLiteral("0.2");
    ratio.ratingFactor = 4;
    ratio.maxTestBurden = 1;
    record.ctRatios = {ratio};
    return record;
}

VtLibrary vtLibrary(qint64 key)
{
    VtLibrary record = stamped(VtLibrary(), key);
    record.vtModel = QStringLiteral("VT-120");
    VtLibraryRatio ratio;
    ratio.vtLibraryKey = key;
    record.vtRatios = {ratio};
    return record;
}

MeterLibrary meterLibrary(qint64 key)
{
    MeterLibrary record = stamped(MeterLibrary(), key);
    record.meterModel = QStringLiteral("A3");
    record.meterForm = 9;
    return record;
}

// Only the key list is converted; the reply code is not looked at here, so a test that depends on
// it compares replyCode itself.
QVector<qint64> keysIn(const QJsonObject& reply)
{
    QVector<qint64> keys;
    fromQJsonVal(reply.value("keys"), keys);
    return keys;
}
}

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// _data, which supplies its rows. A new test therefore has to be declared under private slots, and
// its data slot must keep the exact name.
class tst_JsonDbCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsSavedReadAndDeletedInEveryTable_data();
    void recordsSavedReadAndDeletedInEveryTable();
    void getKeysListsEveryRowOfAnyTableOfTheFile();
    void requestsRefused_data();
    void requestsRefused();
    void getRecordsAllOrNothing_data();
    void getRecordsAllOrNothing();
    void failedSaveReturnsItsErrorUnannounced_data();
    void failedSaveReturnsItsErrorUnannounced();
    void deleteOfWhatIsNotThereFails_data();
    void deleteOfWhatIsNotThereFails();
    void failedDeleteReportedAfterThoseThatWorked();
    void commandsOnAMissingDatabaseFail_data();
    void commandsOnAMissingDatabaseFail();

private:
    QJsonObject request(const QJsonObject& frame) { return connection->peer.request(frame); }
    // Returned by reference, so that calls().clear() empties the recorder's own list and not a
    // copy.
    QStringList& calls() { return connection->recorder->calls; }
    void saveSequences(const QVector<qint64>& keys);
    int rows(const QString& table);

    // Members are destroyed in reverse order, so the connection goes before the temporary
    // directory that holds its database. Keep dir declared ahead of connection.
    QScopedPointer<QTemporaryDir> dir;
    QString path;
    std::unique_ptr<JsonRecordedConnection> connection;
};

void tst_JsonDbCommands::init()
{
    // The old connection is dropped first, because resetting dir deletes the directory with the
    // database file it was opened on.
    connection.reset();
    dir.reset(new QTemporaryDir);
    path = DbTestFiles::seedCopy(dir->filePath("unit.db"));
    connection = std::make_unique<JsonRecordedConnection>(path);
}

// Stores one sequence per key, named after it: key 41 becomes "Seq 41". Tests rely on these names
// when they read records back. A failing QCOMPARE here leaves only this helper; the calling test
// goes on, though it is already marked as failed.
void tst_JsonDbCommands::saveSequences(const QVector<qint64>& keys)
{
    QVector<Sequence> sequences;
    for (const qint64 key : keys)
        sequences << DbWriteFixtures::sequence(key, QStringLiteral("Seq %1").arg(key));
    QCOMPARE(replyCode(request(dbRequest("saveRecords", "Sequence", "records", recordsOf(sequences)))), 0);
    // Forgets the announcement of this save, so that later checks of calls() see only what the
    // tested request causes.
    calls().clear();
}

// Counts through its own handle on the file and not through the connection, which makes it an
// independent check of what the commands report.
int tst_JsonDbCommands::rows(const QString& table)
{
    DatabaseHandle db(path);
    return DbWriteFixtures::count(db, table);
}

void tst_JsonDbCommands::recordsSavedReadAndDeletedInEveryTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QJsonArray>("records");
    QTest::addColumn<QVector<qint64>>("keys");

    ResultTreeBuilder results;
    // The JSON sent is compared whole with the JSON read back, so a field that the database does
    // not return would fail the row. The station run goes through withoutJsonOnly first for that
    // comparison.
    const MeterStationSequenceResult stationRun = withoutJsonOnly(results.station());
    const EvseSequenceResult chargerRun = results.evseRun();
    QTest::newRow("Sequence") << "Sequence"
                              << recordsOf(QVector<Sequence>{DbWriteFixtures::sequence(11, "A"),
                                                             DbWriteFixtures::sequence(12, "B")})
                              << QVector<qint64>{11, 12};
    QTest::newRow("MeterStation") << "MeterStation"
                                  << recordsOf(QVector<MeterStation>{DbWriteFixtures::station(100, "ST-1")})
                                  << QVector<qint64>{100};
    QTest::newRow("EvseCharger") << "EvseCharger"
                                 << recordsOf(QVector<EvseCharger>{DbWriteFixtures::charger(200, "CH-1")})
                                 << QVector<qint64>{200};
    QTest::newRow("MeterStationSequenceResult") << "MeterStationSequenceResult"
                                                << recordsOf(QVector<MeterStationSequenceResult>{stationRun})
                                                << QVector<qint64>{stationRun.recordKey};
    QTest::newRow("EvseSequenceResult") << "EvseSequenceResult"
                                        << recordsOf(QVector<EvseSequenceResult>{chargerRun})
                                        << QVector<qint64>{chargerRun.recordKey};
    QTest::newRow("MeterLibrary") << "MeterLibrary" << recordsOf(QVector<MeterLibrary>{meterLibrary(300)})
                                  << QVector<qint64>{300};
    QTest::newRow("CtLibrary") << "CtLibrary" << recordsOf(QVector<CtLibrary>{ctLibrary(301)})
                               << QVector<qint64>{301};
    QTest::newRow("VtLibrary") << "VtLibrary" << recordsOf(QVector<VtLibrary>{vtLibrary(302)})
                               << QVector<qint64>{302};
}

// Each table reaches its own record type's save, read and delete: what is
// saved reads back equal by key and is gone after the delete, and every
// change is announced.
void tst_JsonDbCommands::recordsSavedReadAndDeletedInEveryTable()
{
    QFETCH(QString, table);
    QFETCH(QJsonArray, records);
    QFETCH(QVector<qint64>, keys);

    QCOMPARE(replyCode(request(dbRequest("saveRecords", table, "records", records))), 0);
    // One announcement per request, not per record: the Sequence row saves two records and still
    // expects a single entry.
    QCOMPARE(calls(), QStringList{"databaseUpdated"});

    // Checked with contains and not for equality, since the seed copy may already hold rows of its
    // own.
    const QVector<qint64> listed = keysIn(request(dbRequest("getKeys", table)));
    for (const qint64 key : keys)
        QVERIFY(listed.contains(key));

    const QJsonObject read = request(dbRequest("getRecords", table, "keys", keyTexts(keys)));
    QCOMPARE(replyCode(read), 0);
    // Array comparison covers the order too: records come back in the order of the keys asked for.
    QCOMPARE(read.value("records").toArray(), records);

    // Without this the announcement of the save would still be in the list and the check after the
    // delete would see two.
    calls().clear();
    QCOMPARE(replyCode(request(dbRequest("deleteRecords", table, "keys", keyTexts(keys)))), 0);
    QCOMPARE(calls(), QStringList{"databaseUpdated"});
    // Asks for the first key alone, since one missing key is enough to fail a request; code 2 is
    // the reply for a record not found.
    QCOMPARE(replyCode(request(dbRequest("getRecords", table, "keys", keyTexts(keys.mid(0, 1))))), 2);
    for (const qint64 key : keys)
        QVERIFY(!keysIn(request(dbRequest("getKeys", table))).contains(key));
}

// Any keyed table of the file, every revision and deletion row counted.
void tst_JsonDbCommands::getKeysListsEveryRowOfAnyTableOfTheFile()
{
    saveSequences({21});
    {
        // The block ends the handle's life before the next request reads the same file.
        DatabaseHandle db(path);
        QCOMPARE(db.markRecordAsDirty(DbWriteFixtures::sequence(21, "Seq 21")).errorCode, 0);
    }
    const QJsonObject reply = request(dbRequest("getKeys", "Sequence"));
    QCOMPARE(replyCode(reply), 0);
    const QVector<qint64> keys = keysIn(reply);
    QCOMPARE(keys.size(), rows("Sequence"));
    QVERIFY(keys.contains(21));
    // Equal counts alone would also hold for a table with one row. Two or more proves that the
    // list goes beyond the single sequence saved above.
    QVERIFY(keys.size() >= 2);
    for (const QJsonValue& key : reply.value("keys").toArray())
        QVERIFY(key.isString());

    // TestSetup is no table the other commands serve, but the file has it.
    QCOMPARE(keysIn(request(dbRequest("getKeys", "TestSetup"))).size(), rows("TestSetup"));
}

void tst_JsonDbCommands::requestsRefused_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QString unknownTable = "Unknown table";
    // Names must match exactly. SQLite itself would accept "sequence" or a quoted name for the
    // table Sequence, but the command refuses both, just as it refuses text with a second
    // statement in it.
    for (const char* name : {"Sequence; DROP TABLE Tag", "sequence", "NoSuchTable", "sqlite_master", "Version",
                             "\"Sequence\""})
        QTest::addRow("getKeys of %s", name) << dbRequest("getKeys", name) << 4 << unknownTable;
    QTest::newRow("getRecords of a table not served")
        << dbRequest("getRecords", "Site", "keys", QJsonArray()) << 4 << unknownTable;
    QTest::newRow("saveRecords of a table not served")
        << dbRequest("saveRecords", "Meter", "records", QJsonArray()) << 4 << unknownTable;
    QTest::newRow("deleteRecords of a table not served")
        << dbRequest("deleteRecords", "Tag", "keys", QJsonArray()) << 4 << unknownTable;
    // Site is not served, as the row above with an empty keys array shows by code 4. Here keys is
    // absent as well, and the reply is 305, so the field check comes first.
    QTest::newRow("keys checked before the table") << dbRequest("getRecords", "Site") << 305
                                                   << "Missing field: \"keys\"";
    QTest::newRow("keys not an array") << dbRequest("deleteRecords", "Sequence", "keys", "5") << 306
                                       << "Wrong field type: \"keys\" must be an array";
    QTest::newRow("records missing") << dbRequest("saveRecords", "Sequence") << 305 << "Missing field: \"records\"";
    QTest::newRow("type in other case") << dbRequest("getkeys", "Sequence") << 304 << "Unknown type";
    // An absent field gives 305, while one that is present with the wrong type gives 306, as in
    // the next row.
    QTest::newRow("table missing") << QJsonObject{{"command", "database"}, {"type", "getKeys"}} << 305
                                   << "Missing field: \"table\"";
    QTest::newRow("table not text") << QJsonObject{{"command", "database"}, {"type", "getKeys"}, {"table", 5}} << 306
                                    << "Wrong field type: \"table\" must be a String";

    const QString bound = "Bad data: \"%1\" holds more than 1000 entries";
    // One entry over the limit of 1000. It is the same key 1001 times, so the limit counts entries
    // and not distinct keys.
    const QJsonArray tooManyKeys = keyTexts(QVector<qint64>(1001, 1));
    QTest::newRow("too many keys to read") << dbRequest("getRecords", "Sequence", "keys", tooManyKeys) << 4
                                           << bound.arg("keys");
    QTest::newRow("too many keys to delete") << dbRequest("deleteRecords", "Sequence", "keys", tooManyKeys) << 4
                                             << bound.arg("keys");
    // These are default sequences without content, yet the expected error is the one about the
    // count: the limit applies before the records are validated.
    QTest::newRow("too many records")
        << dbRequest("saveRecords", "Sequence", "records", recordsOf(QVector<Sequence>(1001))) << 4
        << bound.arg("records");

    // One record, a megabyte of "{}": as many 6 KB test results as make more
    // than 2 GiB, which once ended the process.
    QJsonArray empties;
    // Each "{}" with its comma takes 3 bytes, so 360000 of them make about 1.08 MB of JSON. At 6
    // KB per result they would grow to about 2.16 GB. The limit on entries does not catch this,
    // because the records array holds only one record.
    for (int i = 0; i < 360000; ++i)
        empties.append(QJsonObject());
    QJsonObject run = MeterStationSequenceResult().toJsonObj();
    QJsonObject meterRun = run.value("meterSequenceResult").toObject();
    meterRun.insert("results", empties);
    // value() returned a copy of the nested object, so the changed copy must be put back or the
    // request would go out without the results.
    run.insert("meterSequenceResult", meterRun);
    QTest::newRow("records past the request's memory")
        << dbRequest("saveRecords", "MeterStationSequenceResult", "records", QJsonArray{run}) << 4
        << "Bad data: request would take more than 64 MiB";
}

// Refused requests change nothing and announce nothing.
void tst_JsonDbCommands::requestsRefused()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Gives the table a row that a wrongly executed command could change, and clears the recorded
    // calls.
    saveSequences({31});
    // Comparing the bytes of the whole file also catches changes outside the Sequence table, which
    // a row count would miss.
    const QByteArray before = DbTestFiles::readBytes(path);

    // The fetched variable request hides the member function, hence the explicit this.
    const QJsonObject reply = this->request(request);
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(::message(reply), message);
    QCOMPARE(calls(), QStringList());
    QVERIFY(DbTestFiles::readBytes(path) == before);
}

void tst_JsonDbCommands::getRecordsAllOrNothing_data()
{
    QTest::addColumn<QJsonArray>("keys");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("error");

    const QString notFound = "Record with key: %1 is not found in the database";
    // Asking for nothing succeeds with an empty list, unlike saving an empty array, which is an
    // error.
    QTest::newRow("none asked") << QJsonArray() << QStringList() << QString();
    QTest::newRow("in the order asked") << QJsonArray{"42", "41"} << QStringList{"Seq 42", "Seq 41"} << QString();
    QTest::newRow("asked twice") << QJsonArray{"41", "41"} << QStringList{"Seq 41", "Seq 41"} << QString();
    // Keys 41 and 42 are stored and 43 is not: the reply names 43 and returns none of the records
    // found.
    QTest::newRow("one missing among found") << QJsonArray{"41", "43", "42"} << QStringList() << notFound.arg(43);
    // 42 is stored, but given as a JSON number it is read as key 0, and the error names 0.
    QTest::newRow("number, not text") << QJsonArray{"41", 42} << QStringList() << notFound.arg(0);
    // Hexadecimal 0x29 is 41, a stored key, so the row would succeed if the text were read as
    // anything but decimal.
    QTest::newRow("no decimal text") << QJsonArray{"0x29"} << QStringList() << notFound.arg(0);
}

void tst_JsonDbCommands::getRecordsAllOrNothing()
{
    QFETCH(QJsonArray, keys);
    QFETCH(QStringList, names);
    QFETCH(QString, error);
    saveSequences({41, 42});

    const QJsonObject reply = request(dbRequest("getRecords", "Sequence", "keys", keys));
    // An empty error column marks the rows that must succeed.
    if (!error.isEmpty()) {
        QCOMPARE(replyCode(reply), 2);
        QCOMPARE(message(reply), error);
        QVERIFY(!reply.contains("records"));
        return;
    }
    QCOMPARE(replyCode(reply), 0);
    QStringList read;
    for (const QJsonValue& record : reply.value("records").toArray())
        read << Sequence(record).sequenceName;
    QCOMPARE(read, names);
}

void tst_JsonDbCommands::failedSaveReturnsItsErrorUnannounced_data()
{
    QTest::addColumn<QJsonArray>("records");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    Sequence unnamed = DbWriteFixtures::sequence(52, "x");
    unnamed.sequenceName.clear();
    // Has the key and name that saveSequences({51}) stores and a tolerance set to 2, so the key is
    // taken by a record with other content.
    Sequence changed = DbWriteFixtures::sequence(51, "Seq 51");
    changed.tolerance = 2;
    QTest::newRow("empty array") << QJsonArray() << 1111 << "Empty SQL string";
    // The first record is valid and the second has no name. The row count taken before the request
    // must still hold afterwards, so 53 may not be stored either.
    QTest::newRow("invalid second record")
        << recordsOf(QVector<Sequence>{DbWriteFixtures::sequence(53, "ok"), unnamed}) << 4
        << unnamed.isValid(true).errorString;
    QTest::newRow("other record under a stored key")
        << recordsOf(QVector<Sequence>{changed}) << 1019 << "recordKey 51 already exists in Sequence";
    // Text in place of an object gives the same error as a default Sequence, so the expected
    // message is taken from the validator itself.
    QTest::newRow("entry that is no object") << QJsonArray{"record"} << 4 << Sequence().isValid(true).errorString;
}

void tst_JsonDbCommands::failedSaveReturnsItsErrorUnannounced()
{
    QFETCH(QJsonArray, records);
    QFETCH(int, code);
    QFETCH(QString, message);
    saveSequences({51});
    const int before = rows("Sequence");

    const QJsonObject reply = request(dbRequest("saveRecords", "Sequence", "records", records));
    QCOMPARE(replyCode(reply), code);
    QCOMPARE(::message(reply), message);
    QCOMPARE(calls(), QStringList());
    QCOMPARE(rows("Sequence"), before);
}

void tst_JsonDbCommands::deleteOfWhatIsNotThereFails_data()
{
    QTest::addColumn<QJsonArray>("keys");
    QTest::addColumn<qint64>("missing");
    // Neither key is stored, and the error names the first one in the order given.
    QTest::newRow("no key stored") << QJsonArray{"7", "8"} << qint64(7);
    // 61 exists and comes first, so deleting while still checking would lose it before 9 turns out
    // to be missing.
    QTest::newRow("one of two stored") << QJsonArray{"61", "9"} << qint64(9);
    QTest::newRow("number, not text") << QJsonArray{61} << qint64(0);
}

// Nothing is deleted when any key names no row.
void tst_JsonDbCommands::deleteOfWhatIsNotThereFails()
{
    QFETCH(QJsonArray, keys);
    QFETCH(qint64, missing);
    saveSequences({61});
    const QByteArray before = DbTestFiles::readBytes(path);

    const QJsonObject reply = request(dbRequest("deleteRecords", "Sequence", "keys", keys));
    QCOMPARE(replyCode(reply), 2);
    QCOMPARE(message(reply), QString("Record with key: %1 is not found in the database").arg(missing));
    QCOMPARE(calls(), QStringList());
    QVERIFY(DbTestFiles::readBytes(path) == before);
}

// Deletes run one by one: a failure stops them and is the reply, and what
// was deleted before it is announced.
void tst_JsonDbCommands::failedDeleteReportedAfterThoseThatWorked()
{
    saveSequences({71, 72, 73});
    {
        // All three keys exist, so the check for missing keys passes and the failure has to come
        // from the delete itself. The trigger lets 71 go and aborts on 72, which leaves 73
        // untried.
        DatabaseHandle db(path);
        QCOMPARE(db.querySqlite3("CREATE TRIGGER keep BEFORE DELETE ON Sequence WHEN OLD.recordKey = 72 "
                                 "BEGIN SELECT RAISE(ABORT, 'kept'); END")
                     .errorCode,
                 0);
    }
    const QJsonObject reply = request(dbRequest("deleteRecords", "Sequence", "keys", QJsonArray{"71", "72", "73"}));
    // RAISE(ABORT) makes SQLite report its constraint error, code 19, and the reply carries it
    // with 1000 added. The taken key in the failed save test gives 1019 the same way.
    QCOMPARE(replyCode(reply), 1000 + 19);
    QVERIFY(message(reply).contains("kept"));
    QCOMPARE(calls(), QStringList{"databaseUpdated"});
    const QVector<qint64> left = keysIn(request(dbRequest("getKeys", "Sequence")));
    QVERIFY(!left.contains(71));
    QVERIFY(left.contains(72));
    QVERIFY(left.contains(73));
}

void tst_JsonDbCommands::commandsOnAMissingDatabaseFail_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::newRow("getKeys") << dbRequest("getKeys", "Sequence");
    // An empty key list succeeds on an existing database, so this row shows that the missing file
    // is noticed even when there is nothing to look up.
    QTest::newRow("getRecords") << dbRequest("getRecords", "Sequence", "keys", QJsonArray());
    QTest::newRow("saveRecords")
        << dbRequest("saveRecords", "Sequence", "records",
                     recordsOf(QVector<Sequence>{DbWriteFixtures::sequence(81, "Seq")}));
    QTest::newRow("deleteRecords") << dbRequest("deleteRecords", "Sequence", "keys", QJsonArray());
}

// No file is no empty database: the reply says so, and none is created.
void tst_JsonDbCommands::commandsOnAMissingDatabaseFail()
{
    QFETCH(QJsonObject, request);
    const QString missing = dir->filePath("missing.db");
    // Needs a connection of its own, because the one from init already points to an existing file.
    // Its recorder is separate too, so the calls are read from other.
    JsonRecordedConnection other(missing);

    const QJsonObject reply = other.peer.request(request);
    QCOMPARE(replyCode(reply), 101);
    QVERIFY(message(reply).startsWith("Database does not exist: "));
    QCOMPARE(other.recorder->calls, QStringList());
    QVERIFY(!QFile::exists(missing));
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonDbCommands)
#include "tst_JsonDbCommands.moc"
