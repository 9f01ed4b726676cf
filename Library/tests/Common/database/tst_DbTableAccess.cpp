/*
 * Checks DatabaseHandle at table level: paged reads, counts and keys, the static functions that
 * build insert and delete statements, and the delete methods that take dependent rows along. init
 * supplies ten LocationCodeLibrary rows, used both as paging data and as proof that a refused
 * statement changed nothing. The builders do not run anything themselves, so a test hands their
 * result to querySqlite3 and reads the outcome from errorCode. The delete tests place shared,
 * unshared and unrelated rows side by side, delete one parent by key, and compare the keys that
 * remain.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/db/Site.h"

#include "helpers/DbTestFiles.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
// A ratio row as its record will write it.
class RatioRow : public I_DbMiniRecord
{
public:
    // Hands out the map unchanged, so a test can offer column names that the table does not have.
    KeyValues toKeyValues() const override { return row; }
    QString getTableName() const override { return table; }
    // A plain member rather than a constant, so that a test can also try a table that does not
    // exist.
    QString table = QStringLiteral("CtRatio");
    KeyValues row;
};

// The end of a VALUES list, already quoted for SQL. It is used with an INSERT that names no
// columns, so its order has to match the last three columns of the table.
const QString stamp = QStringLiteral("'u', '2024-01-01 00:00:00.000', 0");
}

class tst_DbTableAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void tableRecordsArePaged_data();
    void tableRecordsArePaged();
    void countsAndKeysSeeEveryRevision();
    void namesOutsideTheCatalogueAreRefused_data();
    void namesOutsideTheCatalogueAreRefused();
    void deleteWhereRemovesOnlyMatchingRows();
    void deleteWhereNotInIgnoresNullReferences();
    void childRowInsertTakesTheRecordsColumns();
    void keyedInsertReportsAnExistingKey();
    void queryFieldsWithoutRunning();
    void deleteCtTakesItsRatios();
    void deleteLibraryTakesItsChildRows_data();
    void deleteLibraryTakesItsChildRows();
    void deleteSequenceTakesItsSetupsAndUnsharedWaveforms();
    void deleteMeterLeavesOtherRevisions();
    void deleteTagLeavesItemTags();
    void deleteChargerTakesItsPortsAndUnusedSite();
    void deleteStationTakesOnlyWhatOnlyItUsed();

private:
    // The text may hold several statements separated by semicolons, which the larger tests use to
    // fill related tables in one call.
    void exec(const QString& sql) { QCOMPARE(db->querySqlite3(sql).errorCode, 0); }
    int count(const QString& table) { return db->getNumTableRecords(table); }
    QString keys(const QString& table);

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbTableAccess::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
    // Key and code carry the same number, LC-1 to LC-10, so a result can be checked by either.
    for (int key = 1; key <= 10; ++key)
        exec(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (%1, 'LC-%1', %2)").arg(key).arg(stamp));
}

// Joins the keys into one text such as "1,2,4", so that a failed comparison shows the whole
// content. An empty table gives an empty text.
QString tst_DbTableAccess::keys(const QString& table)
{
    QStringList all;
    for (qint64 key : db->getAllKeys(table))
        all << QString::number(key);
    return all.join(QLatin1Char(','));
}

void tst_DbTableAccess::tableRecordsArePaged_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("codes");
    // Offset 8 skips LC-1 to LC-8, so only two of the four rows asked for are left. LC-10 comes
    // after LC-9, which sorting by text would not give.
    QTest::newRow("last page") << qint64(4) << qint64(8) << "LC-9,LC-10";
    // With ten rows, offset 10 lies just behind the last one; the result is an empty list.
    QTest::newRow("past the end") << qint64(4) << qint64(10) << "";
    QTest::newRow("first page") << qint64(3) << qint64(0) << "LC-1,LC-2,LC-3";
    // A limit of -1 lifts the upper bound, but the offset still applies and skips seven rows.
    QTest::newRow("no limit") << qint64(-1) << qint64(7) << "LC-8,LC-9,LC-10";
}

void tst_DbTableAccess::tableRecordsArePaged()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, offset);
    QFETCH(QString, codes);
    QStringList found;
    for (const KeyValues& row : db->getTableRecords(QStringLiteral("LocationCodeLibrary"), limit, offset))
        found << row.value(QStringLiteral("locationCode"));
    QCOMPARE(found.join(QLatin1Char(',')), codes);
}

void tst_DbTableAccess::countsAndKeysSeeEveryRevision()
{
    // The rows are inserted out of key order, and the newest revision of M1 is a deletion. Neither
    // may affect the count or the ascending key list below.
    exec(QStringLiteral("INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, "
                        "meterTA, meterAccuracyClass, insertedBy, insertedDateTime, dirty) VALUES "
                        "(30, 'M1', 2, 'S', 1, 1, 200, 30, 0.2, 'u', '2024-01-03 00:00:00.000', 1),"
                        "(10, 'M1', 2, 'S', 1, 1, 200, 30, 0.2, 'u', '2024-01-01 00:00:00.000', 0),"
                        "(20, 'M1', 2, 'S', 1, 1, 200, 30, 0.2, 'u', '2024-01-02 00:00:00.000', 0),"
                        "(40, 'M2', 2, 'S', 1, 1, 200, 30, 0.2, 'u', '2024-01-02 00:00:00.000', 0)"));
    QCOMPARE(count(QStringLiteral("Meter")), 4);
    QCOMPARE(keys(QStringLiteral("Meter")), QStringLiteral("10,20,30,40"));
    // All three revisions match, including the deletion row 30; M2 is filtered out.
    QCOMPARE(db->getAllKeys(QStringLiteral("Meter"), QStringLiteral("meterSerial"), QStringLiteral("M1")),
             (QVector<qint64>{10, 20, 30}));
    // The value is compared with case, so m1 finds nothing.
    QCOMPARE(db->getAllKeys(QStringLiteral("Meter"), QStringLiteral("meterSerial"), QStringLiteral("m1")),
             QVector<qint64>());
    // These are the columns of SQLite's table_info, listed alphabetically and not in the order in
    // which SQLite returns them.
    QCOMPARE(db->getTableSchema(QStringLiteral("Meter")).first().keys(),
             (QStringList{"cid", "dflt_value", "name", "notnull", "pk", "type"}));
}

void tst_DbTableAccess::namesOutsideTheCatalogueAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("unknown") << "Masters";
    QTest::newRow("quote") << "Meter\"; DROP TABLE Meter; --";
    QTest::newRow("semicolon") << "Meter; DELETE FROM LocationCodeLibrary";
    // This table exists in every SQLite database, so the refusal must come from the catalogue of
    // known names and not from a failed lookup.
    QTest::newRow("schema table") << "sqlite_master";
}

void tst_DbTableAccess::namesOutsideTheCatalogueAreRefused()
{
    QFETCH(QString, table);
    // The reading methods answer an unknown name with an empty result or zero, so a caller cannot
    // tell it from an empty table by the return value.
    QVERIFY(db->getColumnNames(table).isEmpty());
    QVERIFY(db->getTableRecords(table, -1, 0).isEmpty());
    QCOMPARE(db->getNumTableRecords(table), 0);
    QVERIFY(db->getAllKeys(table).isEmpty());
    // The builder has no error result of its own; the refusal shows when its statement is run and
    // ERR_DB_STATEMENT comes back.
    QCOMPARE(db->querySqlite3(DatabaseHandle::genDeleteQueryWhere(table, QStringLiteral("recordKey"), 1)).errorCode,
             qint32(ERR_DB_STATEMENT));
    // Now the table is valid and the same text stands in for the column, which is checked as well.
    QCOMPARE(db->querySqlite3(DatabaseHandle::genDeleteQueryWhere(QStringLiteral("Meter"), table, 1)).errorCode,
             qint32(ERR_DB_STATEMENT));
    // Had the text of the quote row been run as SQL, a table would be gone. The row count after it
    // does the same for the semicolon row.
    QCOMPARE(db->getAllTableNames().size(), 41);
    QCOMPARE(count(QStringLiteral("LocationCodeLibrary")), 10);
}

void tst_DbTableAccess::deleteWhereRemovesOnlyMatchingRows()
{
    const auto remove = [this](const QVariant& value) {
        return db->querySqlite3(
            DatabaseHandle::genDeleteQueryWhere(QStringLiteral("LocationCodeLibrary"), QStringLiteral("locationCode"), value));
    };
    // Matching no row is a success, not an error.
    QCOMPARE(remove(QStringLiteral("LC-99")).errorCode, 0);
    QCOMPARE(count(QStringLiteral("LocationCodeLibrary")), 10);
    // The whole text is compared as one value and equals no code. Read as SQL, its condition would
    // be true for all ten rows.
    QCOMPARE(remove(QStringLiteral("LC-3' OR '1'='1")).errorCode, 0);
    QCOMPARE(count(QStringLiteral("LocationCodeLibrary")), 10);
    QCOMPARE(remove(QStringLiteral("LC-3")).errorCode, 0);
    QCOMPARE(keys(QStringLiteral("LocationCodeLibrary")), QStringLiteral("1,2,4,5,6,7,8,9,10"));
}

void tst_DbTableAccess::deleteWhereNotInIgnoresNullReferences()
{
    // Setup 1 is in use and setup 2 is not. Test 11 has a NULL reference, and in SQL a NOT IN over
    // a list containing NULL is not true for any row, so without special handling setup 2 would
    // stay too.
    exec(QStringLiteral("INSERT INTO WfgSetup (recordKey, insertedBy, insertedDateTime) VALUES (1, 'u', 'd'), (2, 'u', 'd');"
                        "INSERT INTO TestSetup (recordKey, sequenceKey, testType, wfgSetupKey, insertedBy, insertedDateTime) "
                        "VALUES (10, 1, 'MeterAccuracy', 1, 'u', 'd'), (11, 1, 'MeterAccuracy', NULL, 'u', 'd')"));
    // The last two lists belong together: the column wfgSetupKey is read from the table TestSetup.
    QCOMPARE(db->querySqlite3(DatabaseHandle::genDeleteQueryWhereNotIn(QStringLiteral("WfgSetup"), QStringLiteral("recordKey"),
                                                                       {QStringLiteral("wfgSetupKey")},
                                                                       {QStringLiteral("TestSetup")}))
                 .errorCode,
             0);
    QCOMPARE(keys(QStringLiteral("WfgSetup")), QStringLiteral("1"));
    // A column without a table to read it from is refused, and not treated as an empty set of
    // references.
    QCOMPARE(db->querySqlite3(DatabaseHandle::genDeleteQueryWhereNotIn(QStringLiteral("WfgSetup"), QStringLiteral("recordKey"),
                                                                       {QStringLiteral("wfgSetupKey")}, {}))
                 .errorCode,
             qint32(ERR_DB_STATEMENT));
}

void tst_DbTableAccess::childRowInsertTakesTheRecordsColumns()
{
    RatioRow ratio;
    // The values are passed as texts; burdenClass is a null QString to show how such a value is
    // stored.
    ratio.row = {{QStringLiteral("ctKey"), QStringLiteral("7")},       {QStringLiteral("ctRatioIndex"), QStringLiteral("0")},
                 {QStringLiteral("priNoml"), QStringLiteral("400")},   {QStringLiteral("secNoml"), QStringLiteral("5")},
                 {QStringLiteral("accClass"), QStringLiteral("0.3")},  {QStringLiteral("burdenClass"), QString()},
                 {QStringLiteral("ratingFactor"), QStringLiteral("4")}, {QStringLiteral("maxTestBurden"), QStringLiteral("0.5")}};
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(ratio)).errorCode, 0);
    // Joining with NULL would make the whole expression NULL, so this also proves that the null
    // QString was stored as an empty text. The 400 comes back as 400.0 because the column converts
    // it to a real number.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT ctKey || '/' || priNoml || '/' || burdenClass || '/' || "
                                                    "typeof(burdenClass) FROM CtRatio")),
             QStringLiteral("7/400.0//text"));
    // One key that is not a column of the table makes the whole insert fail, although the
    // remaining entries are valid.
    ratio.row.insert(QStringLiteral("injected) VALUES (1); --"), QStringLiteral("1"));
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(ratio)).errorCode, qint32(ERR_DB_STATEMENT));
    ratio.table = QStringLiteral("Nowhere");
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(ratio)).errorCode, qint32(ERR_DB_STATEMENT));
    // Only the first of the three inserts left a row.
    QCOMPARE(count(QStringLiteral("CtRatio")), 1);
}

void tst_DbTableAccess::keyedInsertReportsAnExistingKey()
{
    Site site;
    site.recordKey = 1234;
    site.siteName = QStringLiteral("O'Hare");
    site.insertedBy = QStringLiteral("tech");
    site.insertedDateTime = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(site)).errorCode, 0);
    site.siteName = QStringLiteral("Other");
    // The key is the same but the content differs, so this is a conflict. The 19 is SQLite's
    // result code for a violated constraint, added to ERR_DB_MODIFIER.
    const ErrorCodeString again = db->querySqlite3(DatabaseHandle::genInsertRecordQuery(site));
    QCOMPARE(again.errorCode, qint32(ERR_DB_MODIFIER + 19));
    QCOMPARE(again.errorString, QStringLiteral("recordKey 1234 already exists in Site"));
    // The first row is unchanged, and its apostrophe was stored as part of the name.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT siteName FROM Site")), QStringLiteral("O'Hare"));
    KeyValueArray rows;
    db->querySqlite3(QStringLiteral("SELECT * FROM Site"), &rows);
    // Puts the stored name back, so that the row read from the table can be compared with the
    // complete record, time included.
    site.siteName = QStringLiteral("O'Hare");
    QCOMPARE(Site(rows.first()), site);

    // The file itself would take a second row with the same key here; the
    // same record again is no conflict and stores nothing.
    CompanyVehicleLibrary vehicle;
    vehicle.recordKey = 55;
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(vehicle)).errorCode, 0);
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(vehicle)).errorCode, 0);
    QCOMPARE(count(QStringLiteral("CompanyVehicleLibrary")), 1);
}

void tst_DbTableAccess::queryFieldsWithoutRunning()
{
    // A second handle on the same database that has not run anything. The handle db already has a
    // connection because init ran its inserts through it.
    DatabaseHandle fresh(db->getDbPath());
    QVERIFY(fresh.getQueryFields(QStringLiteral("SELECT 1 AS a")).isEmpty()); // no connection yet
    // An alias replaces the column name, and the order is that of the SELECT.
    QCOMPARE(db->getQueryFields(QStringLiteral("SELECT recordKey, locationCode AS code FROM LocationCodeLibrary")),
             (QStringList{"recordKey", "code"}));
    // Blank text, a lone comment, an unknown table and a statement without result columns all give
    // an empty list.
    QVERIFY(db->getQueryFields(QStringLiteral("  ")).isEmpty());
    QVERIFY(db->getQueryFields(QStringLiteral("-- nothing")).isEmpty());
    QVERIFY(db->getQueryFields(QStringLiteral("SELECT * FROM nowhere")).isEmpty());
    QVERIFY(db->getQueryFields(QStringLiteral("DELETE FROM LocationCodeLibrary")).isEmpty());
    // The DELETE above was only examined for its columns, so all ten rows are still there.
    QCOMPARE(count(QStringLiteral("LocationCodeLibrary")), 10);
}

void tst_DbTableAccess::deleteCtTakesItsRatios()
{
    // CT 1 has three ratios and CT 2 has one.
    exec(QStringLiteral("INSERT INTO Ct (recordKey, ctSerial, ctDefaultRatioIndex, insertedBy, insertedDateTime) VALUES "
                        "(1, 'A', 0, 'u', 'd'), (2, 'B', 0, 'u', 'd');"
                        "INSERT INTO CtRatio VALUES (1, 0, 1, 1, '', '', 1, 1), (1, 1, 1, 1, '', '', 1, 1),"
                        "(1, 2, 1, 1, '', '', 1, 1), (2, 0, 1, 1, '', '', 1, 1)"));
    QCOMPARE(db->deleteCt(1).errorCode, 0);
    QCOMPARE(keys(QStringLiteral("Ct")), QStringLiteral("2"));
    // Before the delete this would list key 1 three times and key 2 once; a ratio left behind
    // would show up here.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(ctKey) FROM CtRatio")), QStringLiteral("2"));
    // Deleting a key that does not exist reports success and changes nothing.
    QCOMPARE(db->deleteCt(99).errorCode, 0);
    QCOMPARE(count(QStringLiteral("Ct")), 1);
}

// Each library with child rows gets two parents, keys 1 and 2, and children under both, so a
// delete that ignores the parent key would be noticed.
void tst_DbTableAccess::deleteLibraryTakesItsChildRows_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("childTable");
    QTest::addColumn<QString>("parentColumn");
    QTest::newRow("CT library") << QStringLiteral(
        "INSERT INTO CtLibrary (recordKey, ctDefaultRatioIndex, insertedBy, insertedDateTime) VALUES "
        "(1, 0, 'u', 'd'), (2, 0, 'u', 'd');"
        "INSERT INTO CtLibraryRatio (ctLibraryKey, ctRatioIndex, priNoml, secNoml, accClass, burdenClass, ratingFactor, "
        "maxTestBurden) VALUES (1, 0, 1, 1, '', '', 1, 1), (1, 1, 1, 1, '', '', 1, 1), (2, 0, 1, 1, '', '', 1, 1)")
                                << QStringLiteral("CtLibrary") << QStringLiteral("CtLibraryRatio")
                                << QStringLiteral("ctLibraryKey");
    QTest::newRow("VT library") << QStringLiteral(
        "INSERT INTO VtLibrary (recordKey, vtDefaultRatioIndex, insertedBy, insertedDateTime) VALUES "
        "(1, 0, 'u', 'd'), (2, 0, 'u', 'd');"
        "INSERT INTO VtLibraryRatio (vtLibraryKey, vtRatioIndex, priNoml, secNoml, accClass, burdenClass) VALUES "
        "(1, 0, 1, 1, '', ''), (2, 0, 1, 1, '', '')")
                                << QStringLiteral("VtLibrary") << QStringLiteral("VtLibraryRatio")
                                << QStringLiteral("vtLibraryKey");
    QTest::newRow("charger library") << QStringLiteral(
        "INSERT INTO EvseChargerLibrary (recordKey, chargerGfciRating, insertedBy, insertedDateTime) VALUES "
        "(1, 0, 'u', 'd'), (2, 0, 'u', 'd');"
        "INSERT INTO EvseChargerLibraryPort (evseChargerLibraryKey, portIndex, portName, portType) VALUES "
        "(1, 0, 'A', 'T'), (1, 1, 'B', 'T'), (2, 0, 'A', 'T')")
                                     << QStringLiteral("EvseChargerLibrary")
                                     << QStringLiteral("EvseChargerLibraryPort")
                                     << QStringLiteral("evseChargerLibraryKey");
    // No rows to insert, because init already stored the codes. The empty child table makes the
    // test skip the child check.
    QTest::newRow("location code, no child rows")
        << QString() << QStringLiteral("LocationCodeLibrary") << QString() << QString();
}

// The row under the key goes with its child rows; the other library rows stay.
void tst_DbTableAccess::deleteLibraryTakesItsChildRows()
{
    QFETCH(QString, rows);
    QFETCH(QString, table);
    QFETCH(QString, childTable);
    QFETCH(QString, parentColumn);
    if (!rows.isEmpty())
        exec(rows);
    // The data rows can name a table only by text, so this map leads from that name to the method
    // that deletes from it.
    const QHash<QString, std::function<ErrorCodeString(qint64)>> deletes{
        {QStringLiteral("CtLibrary"), [this](qint64 key) { return db->deleteCtLibrary(key); }},
        {QStringLiteral("VtLibrary"), [this](qint64 key) { return db->deleteVtLibrary(key); }},
        {QStringLiteral("EvseChargerLibrary"), [this](qint64 key) { return db->deleteEvseLibrary(key); }},
        {QStringLiteral("LocationCodeLibrary"), [this](qint64 key) { return db->deleteLocationCodeLibrary(key); }}};
    // Two rows for the three libraries with children, ten for the location codes.
    const int before = count(table);
    QCOMPARE(deletes.value(table)(1).errorCode, 0);
    QCOMPARE(count(table), before - 1);
    QVERIFY(!keys(table).split(QLatin1Char(',')).contains(QStringLiteral("1")));
    // DISTINCT reduces the remaining child rows to their parents, so the result is "2" however
    // many children that parent has.
    if (!childTable.isEmpty())
        QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(DISTINCT %1) FROM %2")
                                             .arg(parentColumn, childTable)),
                 QStringLiteral("2"));
    QCOMPARE(deletes.value(table)(99).errorCode, 0);
    QCOMPARE(count(table), before - 1);
}

void tst_DbTableAccess::deleteSequenceTakesItsSetupsAndUnsharedWaveforms()
{
    // Setup 7 is used by sequence 1 alone, 8 by both sequences and 9 by none. Test 13 has no
    // setup, which must not disturb the search for unused ones.
    exec(QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, insertedBy, insertedDateTime) "
                        "VALUES (1, 'S1', 'Fexo1', '', 'u', 'd'), (2, 'S2', 'Fexo1', '', 'u', 'd');"
                        "INSERT INTO WfgSetup (recordKey, insertedBy, insertedDateTime) VALUES (7, 'u', 'd'), (8, 'u', 'd'),"
                        "(9, 'u', 'd');"
                        "INSERT INTO TestSetup (recordKey, sequenceKey, testType, wfgSetupKey, insertedBy, insertedDateTime) "
                        "VALUES (10, 1, 'MeterAccuracy', 7, 'u', 'd'), (11, 1, 'MeterAccuracy', 8, 'u', 'd'),"
                        "(12, 2, 'MeterAccuracy', 8, 'u', 'd'), (13, 2, 'MeterDrive', NULL, 'u', 'd')"));
    // The delete has to look only at the setups of this sequence: 7 goes, but 9 stays although
    // nothing refers to it.
    QCOMPARE(db->deleteSequence(1).errorCode, 0);
    QCOMPARE(keys(QStringLiteral("Sequence")), QStringLiteral("2"));
    QCOMPARE(keys(QStringLiteral("TestSetup")), QStringLiteral("12,13"));
    // 8 is still used by sequence 2; 9 was not used by sequence 1 at all.
    QCOMPARE(keys(QStringLiteral("WfgSetup")), QStringLiteral("8,9"));
}

// The delete goes by record key and not by serial, so the older row of M1 remains in the table.
void tst_DbTableAccess::deleteMeterLeavesOtherRevisions()
{
    exec(QStringLiteral("INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, "
                        "meterTA, meterAccuracyClass, insertedBy, insertedDateTime) VALUES "
                        "(1, 'M1', 2, 'S', 1, 1, 200, 30, 0.2, 'u', 'd'), (2, 'M1', 2, 'S', 1, 1, 200, 30, 0.2, 'u', 'e')"));
    QCOMPARE(db->deleteMeter(2).errorCode, 0);
    QCOMPARE(keys(QStringLiteral("Meter")), QStringLiteral("1"));
}

// An ItemTag row carries the tag's name and not its key, and it outlives the Tag row until it is
// deleted by its own key.
void tst_DbTableAccess::deleteTagLeavesItemTags()
{
    exec(QStringLiteral("INSERT INTO Tag VALUES (1, 'red', 'd', 'u', 0);"
                        "INSERT INTO ItemTag VALUES (2, 'red', 'Meter', 'M1', 'd', 'u', 0)"));
    QCOMPARE(db->deleteTag(1).errorCode, 0);
    QCOMPARE(count(QStringLiteral("Tag")), 0);
    QCOMPARE(count(QStringLiteral("ItemTag")), 1);
    QCOMPARE(db->deleteItemTag(2).errorCode, 0);
    QCOMPARE(count(QStringLiteral("ItemTag")), 0);
}

void tst_DbTableAccess::deleteChargerTakesItsPortsAndUnusedSite()
{
    // Site 1 is used by charger 10 alone, site 2 by no charger, and site 3 by both revisions of
    // C2.
    exec(QStringLiteral("INSERT INTO Site (recordKey, siteName, insertedBy, insertedDateTime) VALUES "
                        "(1, 'Only charger', 'u', 'd'), (2, 'Imported', 'u', 'd'), (3, 'Shared', 'u', 'd');"
                        "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerGfciRating, siteKey, insertedBy, "
                        "insertedDateTime) VALUES (10, 'C1', 0.02, 1, 'u', 'd'), (11, 'C2', 0.02, 3, 'u', 'd'),"
                        "(12, 'C2', 0.02, 3, 'u', 'e');"
                        "INSERT INTO EvsePort VALUES (10, 0, 'L', 'J1772'), (11, 0, 'L', 'J1772'), (12, 0, 'L', 'J1772')"));
    QCOMPARE(db->deleteEvseCharger(10).errorCode, 0);
    // Site 1 lost its last user. Site 2 had no user before either, but it did not belong to the
    // deleted charger and is therefore kept.
    QCOMPARE(keys(QStringLiteral("Site")), QStringLiteral("2,3"));
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(evseChargerKey) FROM EvsePort")),
             QStringLiteral("11,12"));
    // The site of C2 is still named by its other revision.
    QCOMPARE(db->deleteEvseCharger(11).errorCode, 0);
    QCOMPARE(keys(QStringLiteral("Site")), QStringLiteral("2,3"));
}

void tst_DbTableAccess::deleteStationTakesOnlyWhatOnlyItUsed()
{
    // A template to be filled with key and serial; it ends in a semicolon so that several meters
    // can be joined into one text.
    const QString meter = QStringLiteral("INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, "
                                         "meterKt, meterClass, meterTA, meterAccuracyClass, insertedBy, insertedDateTime) "
                                         "VALUES (%1, '%2', 2, 'S', 1, 1, 200, 30, 0.2, 'u', 'd');");
    // Station row 100 alone uses meter 11, CT 21 and VT 31. CT 22 is shared with rows 101 and 200,
    // and meter 13 is used by those two and by result 50. Meter 12, CT 23 and VT 32 belong to no
    // station. Unused equipment slots hold NULL in some places and 0 in others, and both have to
    // count as no reference.
    exec(QStringLiteral("INSERT INTO Site (recordKey, siteName, insertedBy, insertedDateTime) VALUES "
                        "(1, 'Own', 'u', 'd'), (2, 'Imported', 'u', 'd'), (3, 'Charger site', 'u', 'd');")
         + meter.arg(11).arg(QStringLiteral("own")) + meter.arg(12).arg(QStringLiteral("stand-alone"))
         + meter.arg(13).arg(QStringLiteral("tested"))
         + QStringLiteral("INSERT INTO Ct (recordKey, ctSerial, ctDefaultRatioIndex, insertedBy, insertedDateTime) VALUES "
                          "(21, 'own', 0, 'u', 'd'), (22, 'shared', 0, 'u', 'd'), (23, 'stand-alone', 0, 'u', 'd');"
                          "INSERT INTO CtRatio VALUES (21, 0, 1, 1, '', '', 1, 1), (22, 0, 1, 1, '', '', 1, 1),"
                          "(23, 0, 1, 1, '', '', 1, 1);"
                          "INSERT INTO Vt (recordKey, vtSerial, vtDefaultRatioIndex, insertedBy, insertedDateTime) VALUES "
                          "(31, 'own', 0, 'u', 'd'), (32, 'stand-alone', 0, 'u', 'd');"
                          "INSERT INTO VtRatio VALUES (31, 0, 1, 1, '', ''), (32, 0, 1, 1, '', '');"
                          "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerGfciRating, siteKey, insertedBy, "
                          "insertedDateTime) VALUES (40, 'C', 0.02, 3, 'u', 'd');"
                          "INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, "
                          "sequenceName, socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, "
                          "userName, startTime, endTime, tolerance, insertedBy, insertedDateTime) VALUES "
                          "(50, 'R', 13, 'tested', 's', 'q', 's', 'd', 'm', '1', 'c', 'u', 's', 'e', 1, 'u', 'd');"
                          "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, "
                          "ctKeyA, ctSerialA, ctKeyB, ctKeyC, vtKeyA, vtKeyB, vtKeyC, stationService, insertedBy, "
                          "insertedDateTime) VALUES "
                          "(100, 'S1', 1, 'Own', 11, 'own', 21, 'own', 22, NULL, 31, NULL, 0, 'w', 'u', 'd'),"
                          "(101, 'S1', 1, 'Own', 13, 'tested', 22, 'shared', NULL, NULL, NULL, NULL, NULL, 'w', 'u', 'e'),"
                          "(200, 'S2', 3, 'Charger site', 13, 'tested', 22, 'shared', 0, 0, 0, 0, 0, 'w', 'u', 'd')"));
    QCOMPARE(db->deleteMeterStation(100).errorCode, 0);
    QCOMPARE(keys(QStringLiteral("MeterStation")), QStringLiteral("101,200"));
    // Site 1 stays for the other revision of S1; the imported site and the
    // stand-alone equipment were never the station's to remove.
    QCOMPARE(keys(QStringLiteral("Site")), QStringLiteral("1,2,3"));
    // Meter 11 is gone. Meter 12 is kept even though no station names it.
    QCOMPARE(keys(QStringLiteral("Meter")), QStringLiteral("12,13"));
    // CT 21 went with the station, while 22 is still named by rows 101 and 200.
    QCOMPARE(keys(QStringLiteral("Ct")), QStringLiteral("22,23"));
    // The ratios follow their CT: only those of the deleted CT 21 are removed.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(ctKey) FROM CtRatio")), QStringLiteral("22,23"));
    // The VT is treated like the CT, and its ratio goes with it.
    QCOMPARE(keys(QStringLiteral("Vt")), QStringLiteral("32"));
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(vtKey) FROM VtRatio")), QStringLiteral("32"));

    // The last revision takes its site; the meter stays for its stored result.
    QCOMPARE(db->deleteMeterStation(101).errorCode, 0);
    // Row 101 was the last to name site 1. Site 3 is in use by station row 200 and charger 40, and
    // site 2 was not part of the deleted station.
    QCOMPARE(keys(QStringLiteral("Site")), QStringLiteral("2,3"));
    QCOMPARE(keys(QStringLiteral("Meter")), QStringLiteral("12,13"));
    // CT 22 is now named only by row 200, which is enough to keep it.
    QCOMPARE(keys(QStringLiteral("Ct")), QStringLiteral("22,23"));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbTableAccess)
#include "tst_DbTableAccess.moc"
