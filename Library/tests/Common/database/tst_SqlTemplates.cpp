/*
 * Runs the SQL script templates against a real database file and checks which rows come back or
 * remain. Before each test function and each data row, init() puts a new copy of the seed database
 * behind db. A test writes its rows with exec(), loads a script through helper() or
 * DbSearchTemplates, fills the placeholders, builds an SqlQuery with toQuery() and usually reads
 * one field through column(). The expected keys rest on one model: an edit or a deletion is a
 * further row for the same item, dirty = 1 marks the deletion, and the newest row normally speaks
 * for the item.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DbSearchTemplates.h"
#include "Common/database/SqlTemplate.h"

#include "helpers/DbTestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Joins path and name with nothing between them, so the path constant has to end in its own
// separator. The caller gets a template with no placeholder filled yet.
SqlTemplate helper(const QString& file)
{
    return SqlTemplate::fromFile(DatabaseHandle::helperSqlScriptsPath + file);
}

// The gaps are the key, the serial, the insertion time and the dirty flag. Chained arg() calls
// fill the lowest number left, so their order counts: 4, deleted, dates(3), 1 writes row 4 as a
// deletion of that serial on day 3. The closing semicolon lets rows be joined with + into one
// batch.
const QString meterRow = QStringLiteral(
    "INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, meterTA, "
    "meterAccuracyClass, insertedBy, insertedDateTime, dirty) VALUES (%1, '%2', 2, 'S', 1, 1, 200, 30, 0.2, 'u', '%3', %4);");

// Pads the day to two digits, so dates(5) gives 2024-01-05 00:00:00.000 and the texts sort as the
// days do. Without the zero, day 5 would sort after day 20.
QString dates(int day)
{
    return QStringLiteral("2024-01-%1 00:00:00.000").arg(day, 2, 10, QLatin1Char('0'));
}
}

class tst_SqlTemplates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placeholdersTakeOnlyCatalogueNames_data();
    void placeholdersTakeOnlyCatalogueNames();
    void searchFromLatestListsEachCurrentItemOnce();
    void latestRowUnderTheSameModificationNumber();
    void searchTemplatesPresentTheirColumns_data();
    void searchTemplatesPresentTheirColumns();
    void stationSearchSkipsDeletedStations();
    void resultSearchKeepsResultsOfDeletedEquipmentOnRequest();
    void stationListsTakeTheGreaterKeyOnATie();
    void sequenceNamesOfOneDeviceType();
    void usageCountsOnlyCurrentStations();
    void admittanceHistoryTakesTheLastErrorFreeTest();
    void itemsBySiteCoordinates();
    void deleteTemplateRemovesTheWholeTree();
    void cleanUpRemovesOrphansOnly();

private:
    // When the batch fails, QCOMPARE marks the test as failed but returns only from this helper;
    // the calling test goes on to its own checks.
    void exec(const QString& sql) { QCOMPARE(db->querySqlite3(sql).errorCode, 0); }
    QStringList column(const SqlQuery& query, const QString& name);

    // Declared before db, so on destruction the database handle goes first and the directory that
    // holds its file goes last.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_SqlTemplates::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Gathers the named field in the order the query returns its rows, so the checks cover sorting as
// well. A failed query gives a list of one entry, the error text: QCOMPARE then prints it, and a
// check for an empty list fails instead of taking the error for no rows.
QStringList tst_SqlTemplates::column(const SqlQuery& query, const QString& name)
{
    KeyValueArray rows;
    const ErrorCodeString result = db->querySqlite3(query, &rows);
    if (result.errorCode != 0)
        return {result.toString()};
    QStringList values;
    for (const KeyValues& row : rows)
        values << row.value(name);
    return values;
}

void tst_SqlTemplates::placeholdersTakeOnlyCatalogueNames_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("runs");
    QTest::newRow("catalogue names") << "Meter" << "meterSerial" << "recordKey" << "=" << true;
    QTest::newRow("any case") << "meter" << "METERSERIAL" << "RecordKey" << "like" << true;
    // From here on each row spoils one argument of the first row, so a failure points to the
    // placeholder that let it through.
    QTest::newRow("unknown table") << "Masters" << "meterSerial" << "recordKey" << "=" << false;
    // ctSerial is a real column, but of Ct: a name has to be checked against the chosen table.
    QTest::newRow("column of another table") << "Meter" << "ctSerial" << "recordKey" << "=" << false;
    // The text starts with a valid column name, so it is refused only if the whole of it is
    // compared.
    QTest::newRow("text as order") << "Meter" << "meterSerial" << "recordKey; DROP TABLE Meter" << "=" << false;
    QTest::newRow("unknown comparison") << "Meter" << "meterSerial" << "recordKey" << "= 1 OR 1 =" << false;
}

void tst_SqlTemplates::placeholdersTakeOnlyCatalogueNames()
{
    QFETCH(QString, table);
    QFETCH(QString, idColumn);
    QFETCH(QString, orderBy);
    QFETCH(QString, op);
    QFETCH(bool, runs);
    // Whether a meter M1 exists makes no difference, as only the error code is looked at. The page
    // size of -1 asks for all rows, the way SQLite reads a negative LIMIT.
    const SqlQuery query = helper(QStringLiteral("searchFromLatest.sql"))
                               .setTable(table)
                               .setIdColumns({idColumn})
                               .setColumns({})
                               .addCondition(QStringLiteral("meterSerial"), op, QStringLiteral("M1"))
                               .setOrder(orderBy, true)
                               .setPage(-1, 0)
                               .toQuery();
    // A refused name shows twice: the query reports that it can't run, and the database answers
    // ERR_DB_STATEMENT when it is handed over all the same.
    QCOMPARE(query.isRunnable(), runs);
    QCOMPARE(db->querySqlite3(query).errorCode, runs ? 0 : qint32(ERR_DB_STATEMENT));
    // The seed has 41 tables. After the row with DROP TABLE this count shows that Meter is still
    // there.
    QCOMPARE(db->getAllTableNames().size(), 41);
    // A placeholder left unfilled makes the query unrunnable too.
    QVERIFY(!helper(QStringLiteral("searchFromLatest.sql")).setTable(QStringLiteral("Meter")).toQuery().isRunnable());
}

void tst_SqlTemplates::searchFromLatestListsEachCurrentItemOnce()
{
    // Each serial has two rows. The newer row of kept is 2 and clean; deleted ends in the dirty
    // row 4 and vanishes; revived starts dirty but ends in the clean row 6, so it counts again.
    // Sorted by serial, that leaves keys 2 and 6.
    exec(meterRow.arg(1).arg(QStringLiteral("kept")).arg(dates(1)).arg(0)
         + meterRow.arg(2).arg(QStringLiteral("kept")).arg(dates(2)).arg(0)
         + meterRow.arg(3).arg(QStringLiteral("deleted")).arg(dates(1)).arg(0)
         + meterRow.arg(4).arg(QStringLiteral("deleted")).arg(dates(3)).arg(1)
         + meterRow.arg(5).arg(QStringLiteral("revived")).arg(dates(1)).arg(1)
         + meterRow.arg(6).arg(QStringLiteral("revived")).arg(dates(4)).arg(0));
    // The setters change the template itself, so their return value can be dropped. toQuery()
    // leaves it open for more: the condition added after the first query narrows the second one to
    // revived.
    SqlTemplate search = helper(QStringLiteral("searchFromLatest.sql"));
    search.setTable(QStringLiteral("Meter"))
        .setIdColumns({QStringLiteral("meterSerial")})
        .setColumns({QStringLiteral("recordKey"), QStringLiteral("meterSerial")})
        .setOrder(QStringLiteral("meterSerial"), true)
        .setPage(-1, 0);
    QCOMPARE(column(search.toQuery(), QStringLiteral("recordKey")), (QStringList{"2", "6"}));
    search.addCondition(QStringLiteral("meterSerial"), QStringLiteral("LIKE"), QStringLiteral("rev%"));
    QCOMPARE(column(search.toQuery(), QStringLiteral("recordKey")), QStringList{"6"});
}

void tst_SqlTemplates::latestRowUnderTheSameModificationNumber()
{
    // Modification 0 holds rows 1, 2 and 4 of days 1, 2 and 4, and row 4 is dirty. Modification 1
    // holds rows 3, 5 and 6, all of day 3, and row 5 is dirty. Row 5 is written last but has a
    // lower key than 6, so going by the order of writing would find a deletion.
    exec(QStringLiteral("INSERT INTO Ct (recordKey, ctSerial, ctDefaultRatioIndex, modificationNum, insertedBy, "
                        "insertedDateTime, dirty) VALUES (1, 'A', 0, 0, 'u', '%1', 0), (2, 'A', 1, 0, 'u', '%2', 0),"
                        "(3, 'A', 0, 1, 'u', '%3', 0), (4, 'A', 0, 0, 'u', '%4', 1), (6, 'A', 0, 1, 'u', '%3', 0),"
                        "(5, 'A', 0, 1, 'u', '%3', 1)")
             .arg(dates(1), dates(2), dates(3), dates(4)));
    // The key only points out a group: the rows with the same serial and modification number as
    // that row. The answer can therefore be another key, as with latest(3), which gives 6.
    const auto latest = [this](qint64 key) {
        return column(helper(QStringLiteral("getLatestItemUnderSameModNum.sql"))
                          .setTable(QStringLiteral("Ct"))
                          .setIdColumns({QStringLiteral("ctSerial")})
                          .setValue(QStringLiteral("RECORD_KEY"), key)
                          .setColumns({})
                          .setOrder(QStringLiteral("recordKey"), true)
                          .setPage(-1, 0)
                          .toQuery(),
                      QStringLiteral("recordKey"));
    };
    // The newest row of modification 0 marks a deletion: that correction set has no latest row.
    QCOMPARE(latest(1), QStringList());
    // Modification 1 ends in three rows of one time: the greatest key, 6, is clean.
    QCOMPARE(latest(3), QStringList{"6"});
    // No key is passed, so the greatest modification number picks the group. Modification 1 wins
    // with rows of day 3, although row 4 of modification 0 is a day newer; going by time alone
    // would find that dirty row and leave the item out.
    const SqlQuery greatest = helper(QStringLiteral("searchFromLatestWithGreatestModnum.sql"))
                                  .setTable(QStringLiteral("Ct"))
                                  .setIdColumns({QStringLiteral("ctSerial")})
                                  .setColumns({})
                                  .setOrder(QStringLiteral("recordKey"), true)
                                  .setPage(-1, 0)
                                  .toQuery();
    // Same number, same time: the greater key.
    QCOMPARE(column(greatest, QStringLiteral("recordKey")), QStringList{"6"});
}

void tst_SqlTemplates::searchTemplatesPresentTheirColumns_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(DatabaseHandle::dbTableHelperSqlScriptsPath).entryList(QDir::Files);
    // The lists are compared entry by entry, so folder and catalogue must agree in names and
    // order. A script added on one side only fails here, before any data row exists.
    QCOMPARE(files, DbSearchTemplates::fileNames());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void tst_SqlTemplates::searchTemplatesPresentTheirColumns()
{
    QFETCH(QString, file);
    const QStringList columns = DbSearchTemplates::resultColumns(file);
    // Each template gets the same set of values, needed or not, so one body serves all files.
    // Sorting by the first result column and filtering on the last one shows that the presented
    // names work in both places. IS NOT is also true for NULL, unlike a plain inequality.
    SqlTemplate search = DbSearchTemplates::load(file);
    search.setColumns({})
        .setOrder(columns.first(), false)
        .setPage(10, 0)
        .setValue(QStringLiteral("SEARCH_STR"), QStringLiteral("%"))
        .setValue(QStringLiteral("START_DATE"), dates(1))
        .setValue(QStringLiteral("END_DATE"), dates(31))
        .setValue(QStringLiteral("INCLUDE_DELETED_ITEMS"), QStringLiteral("0"))
        .setValue(QStringLiteral("CRITERIA_ALL"), QStringLiteral("1"))
        .addExtCondition(columns.last(), QStringLiteral("IS NOT"), QStringLiteral("none"));
    const SqlQuery query = search.toQuery();
    // Only the placeholders the template holds count; the others are unused.
    SqlQuery used = query;
    // Walks the keys of query but removes from the copy, so the container being walked does not
    // change. A value stays if its name follows a colon in the text, the mark of a named parameter
    // in SQLite.
    for (const QString& name : query.namedValues.keys()) {
        if (!query.text.contains(QLatin1Char(':') + name))
            used.namedValues.remove(name);
    }
    QVERIFY2(used.isRunnable(), qPrintable(used.error.toString()));
    QCOMPARE(db->querySqlite3(used).errorCode, 0);
    // The database's own field names must match the catalogue in spelling and order, since callers
    // sort and filter by the catalogue's names.
    QCOMPARE(db->getQueryFields(used.text), columns);
    QVERIFY(!DbSearchTemplates::load(file).setColumns({QStringLiteral("meterImage")}).toQuery().isRunnable());
}

void tst_SqlTemplates::stationSearchSkipsDeletedStations()
{
    const QString station = QStringLiteral(
        "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, ctKeyA, "
        "ctSerialA, stationService, insertedBy, insertedDateTime, dirty) "
        "VALUES (%1, '%2', 1, 'North', 0, 'M1', 0, '', 'Wye', 'u', '%3', %4);");
    // S1 has two clean rows, so row 2 of day 2 stands for it; S2 ends in the dirty row 4 and must
    // be missing. The site has a city but no other part of an address, so Site Address has to come
    // out as plain Denver.
    exec(station.arg(1).arg(QStringLiteral("S1")).arg(dates(1)).arg(0)
         + station.arg(2).arg(QStringLiteral("S1")).arg(dates(2)).arg(0)
         + station.arg(3).arg(QStringLiteral("S2")).arg(dates(1)).arg(0)
         + station.arg(4).arg(QStringLiteral("S2")).arg(dates(2)).arg(1)
         + QStringLiteral("INSERT INTO Site (recordKey, siteName, siteCity, siteLocationCode, insertedBy, "
                          "insertedDateTime, dirty) VALUES (1, 'North', 'Denver', 'LC', 'u', '%1', 0)")
               .arg(dates(1)));
    const QString file = QStringLiteral("searchMeterStation.sql");
    SqlTemplate search = DbSearchTemplates::load(file);
    search.setColumns({QStringLiteral("Station ID"), QStringLiteral("Site Address"), QStringLiteral("recordKey")})
        .setOrder(QStringLiteral("Station ID"), true)
        .setPage(-1, 0)
        .setValue(QStringLiteral("SEARCH_STR"), QStringLiteral("%"))
        .setValue(QStringLiteral("START_DATE"), dates(1))
        .setValue(QStringLiteral("END_DATE"), dates(31));
    QCOMPARE(column(search.toQuery(), QStringLiteral("recordKey")), QStringList{"2"});
    QCOMPARE(column(search.toQuery(), QStringLiteral("Site Address")), QStringList{"Denver"});
    // The site's location code is LC, so asking for another one takes away the only station left.
    // The search text and dates set before still apply.
    search.addExtCondition(QStringLiteral("Location Code"), QStringLiteral("="), QStringLiteral("other"));
    QVERIFY(column(search.toQuery(), QStringLiteral("recordKey")).isEmpty());
}

void tst_SqlTemplates::resultSearchKeepsResultsOfDeletedEquipmentOnRequest()
{
    // M1 is clean in row 1 and deleted by row 2, while result R9 still points to meter key 1. R9
    // has no deletion row of its own, so the meter's state alone decides whether it is listed.
    exec(meterRow.arg(1).arg(QStringLiteral("M1")).arg(dates(1)).arg(0)
         + meterRow.arg(2).arg(QStringLiteral("M1")).arg(dates(2)).arg(1)
         + QStringLiteral("INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, "
                          "sequenceName, socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, "
                          "userName, startTime, endTime, tolerance, averageError, passed, insertedBy, insertedDateTime) "
                          "VALUES (9, 'R9', 1, 'M1', 'Wye', 'Q', 's', '100', 'Pazzik', '1', 'c', 'tech', '%1', '%1', "
                          "0.5, 0.12345, 1, 'u', '%1')")
               .arg(dates(5)));
    // Returns Average Error instead of a key, so a hit also checks the formatting: the stored
    // 0.12345 has to come back with three decimals and a percent sign.
    const auto search = [this](const QString& includeDeleted, const QString& text, const QString& all) {
        return column(DbSearchTemplates::load(QStringLiteral("searchMeterSequenceResult.sql"))
                          .setColumns({})
                          .setOrder(QStringLiteral("Date Performed"), false)
                          .setPage(-1, 0)
                          .setValue(QStringLiteral("SEARCH_STR"), text)
                          .setValue(QStringLiteral("START_DATE"), dates(1))
                          .setValue(QStringLiteral("END_DATE"), dates(31))
                          .setValue(QStringLiteral("INCLUDE_DELETED_ITEMS"), includeDeleted)
                          .setValue(QStringLiteral("CRITERIA_ALL"), all)
                          .toQuery(),
                      QStringLiteral("Average Error"));
    };
    QVERIFY(search(QStringLiteral("0"), QStringLiteral("%"), QStringLiteral("0")).isEmpty());
    QCOMPARE(search(QStringLiteral("1"), QStringLiteral("%"), QStringLiteral("0")), QStringList{"0.123 %"});
    // tech is the user name of R9, not its meter. With CRITERIA_ALL at 0 the text search leaves
    // user names out and finds nothing; at 1 it finds R9. Deleted equipment is included in both
    // calls, so only the last argument makes the difference.
    QVERIFY(search(QStringLiteral("1"), QStringLiteral("tech"), QStringLiteral("0")).isEmpty());
    QCOMPARE(search(QStringLiteral("1"), QStringLiteral("tech"), QStringLiteral("1")).size(), 1);
}

// Revisions saved within one millisecond: the greater key is the current one,
// for the station, its site and its results alike.
void tst_SqlTemplates::stationListsTakeTheGreaterKeyOnATie()
{
    // The first gap fills both the station's key and its site key, so station 2 points to site 2,
    // Boulder, and station 1 to site 1, Denver. A wrong choice therefore shows in the address too.
    const QString station = QStringLiteral(
        "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, ctKeyA, "
        "ctSerialA, stationService, insertedBy, insertedDateTime, dirty) "
        "VALUES (%1, 'S1', %1, 'North', 0, 'M1', 0, '', 'Wye', 'u', '%2', 0);");
    const QString site = QStringLiteral("INSERT INTO Site (recordKey, siteName, siteCity, insertedBy, insertedDateTime, "
                                        "dirty) VALUES (%1, 'North', '%2', 'u', '%3', 0);");
    // The gaps are the key, the result id, the time and the dirty flag. The two rows of an id
    // share one time, so the key decides: dirty 11 beats 10 and removes R1, while clean 13 beats
    // dirty 12 and keeps R2.
    const QString result = QStringLiteral(
        "INSERT INTO MeterStationSequenceResult (recordKey, sequenceResultId, meterStationKey, meterStationId, "
        "service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, "
        "endTime, insertedBy, insertedDateTime, dirty) "
        "VALUES (%1, '%2', 2, 'S1', 'Wye', 'Q', '1', 'K', '1', 'c', 'tech', '%3', '%3', 'u', '%3', %4);");
    // R1's newest row deletes it; R2's newest row takes back an older deletion.
    exec(station.arg(2).arg(dates(1)) + station.arg(1).arg(dates(1)) + site.arg(2).arg("Boulder", dates(1))
         + site.arg(1).arg("Denver", dates(1)) + result.arg(10).arg("R1", dates(3)).arg(0)
         + result.arg(11).arg("R1", dates(3)).arg(1) + result.arg(12).arg("R2", dates(4)).arg(1)
         + result.arg(13).arg("R2", dates(4)).arg(0));
    SqlTemplate stations = DbSearchTemplates::load(QStringLiteral("searchMeterStation.sql"));
    stations.setColumns({QStringLiteral("recordKey"), QStringLiteral("Site Address"), QStringLiteral("Last Visit")})
        .setOrder(QStringLiteral("Station ID"), true)
        .setPage(-1, 0)
        .setValue(QStringLiteral("SEARCH_STR"), QStringLiteral("%"))
        .setValue(QStringLiteral("START_DATE"), dates(1))
        .setValue(QStringLiteral("END_DATE"), dates(31));
    // Key 2 was written before key 1, for stations and sites alike, so the row expected here is
    // not the last one written.
    QCOMPARE(column(stations.toQuery(), QStringLiteral("recordKey")), QStringList{"2"});
    QCOMPARE(column(stations.toQuery(), QStringLiteral("Site Address")), QStringList{"Boulder"});
    SqlTemplate results = DbSearchTemplates::load(QStringLiteral("searchMeterStationSequenceResult.sql"));
    results.setColumns({QStringLiteral("meterStationSequenceResultKey"), QStringLiteral("Site Address")})
        .setOrder(QStringLiteral("Date Performed"), false)
        .setPage(-1, 0)
        .setValue(QStringLiteral("SEARCH_STR"), QStringLiteral("S1"))
        .setValue(QStringLiteral("START_DATE"), dates(1))
        .setValue(QStringLiteral("END_DATE"), dates(31))
        .setValue(QStringLiteral("INCLUDE_DELETED_ITEMS"), QStringLiteral("0"))
        .setValue(QStringLiteral("CRITERIA_ALL"), QStringLiteral("0"));
    QCOMPARE(column(results.toQuery(), QStringLiteral("meterStationSequenceResultKey")), QStringList{"13"});
    QCOMPARE(column(results.toQuery(), QStringLiteral("Site Address")), QStringList{"Boulder"});
}

void tst_SqlTemplates::sequenceNamesOfOneDeviceType()
{
    const QString sequence = QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, "
                                            "insertedBy, insertedDateTime, dirty) VALUES (%1, '%2', '%3', '%4', 'u', '%5', %6);");
    // The newer dirty row 3 shares the name drive with row 1 but not its device type. Moved is on
    // Wye in row 4 and on Delta in row 5 a day later, so a query for Wye must not fall back to the
    // older row, clean as it is.
    exec(sequence.arg(1).arg(QStringLiteral("drive"), QStringLiteral("PazzikThreePhase"), QStringLiteral("Wye"), dates(1)).arg(0)
         + sequence.arg(2).arg(QStringLiteral("mixed"), QStringLiteral("PazzikThreePhase"), QStringLiteral("Wye"), dates(1)).arg(0)
         + sequence.arg(3).arg(QStringLiteral("drive"), QStringLiteral("Fexo1"), QStringLiteral("Wye"), dates(2)).arg(1)
         + sequence.arg(4).arg(QStringLiteral("Moved"), QStringLiteral("PazzikThreePhase"), QStringLiteral("Wye"), dates(1)).arg(0)
         + sequence.arg(5).arg(QStringLiteral("Moved"), QStringLiteral("PazzikThreePhase"), QStringLiteral("Delta"), dates(2)).arg(0)
         + QStringLiteral("INSERT INTO TestSetup (recordKey, sequenceKey, testType, insertedBy, insertedDateTime) VALUES "
                          "(10, 1, 'MeterDrive', 'u', 'd'), (11, 1, 'MeterDrive', 'u', 'd'), (12, 2, 'MeterDrive', 'u', 'd'),"
                          "(13, 2, 'MeterAccuracy', 'u', 'd')"));
    // Neither columns nor an order are set, so the sequence of the names comes from the script
    // itself.
    const auto names = [this](const QString& file) {
        return column(helper(file)
                          .setValue(QStringLiteral("SEQ_DEV_TYPE"), QStringLiteral("PazzikThreePhase"))
                          .setValue(QStringLiteral("SERVICE_NAME"), QStringLiteral("Wye"))
                          .toQuery(),
                      QStringLiteral("Sequence Name"));
    };
    // A dirty row of another device type hides nothing; a changed service moves a name.
    QCOMPARE(names(QStringLiteral("getAllSequenceNamesByDevTypeAndService.sql")), (QStringList{"drive", "mixed"}));
    // mixed drops out because of its MeterAccuracy test, although its setup 12 is a MeterDrive
    // one. drive has two MeterDrive setups, 10 and 11, and must still be named only once.
    QCOMPARE(names(QStringLiteral("getAllSequenceNamesByDevTypeAndServiceByPassComp.sql")), QStringList{"drive"});
}

void tst_SqlTemplates::usageCountsOnlyCurrentStations()
{
    const QString station = QStringLiteral(
        "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, ctKeyA, "
        "ctSerialA, vtSerialC, stationService, insertedBy, insertedDateTime, dirty) "
        "VALUES (%1, '%2', 1, 'N', 0, '%3', 0, '%4', '%5', 'Wye', 'u', '%6', %7);");
    // Only row 2 is current: it replaces row 1 for S1, and the dirty row 4 ends S2 together with
    // row 3.
    exec(station.arg(1).arg(QStringLiteral("S1"), QStringLiteral("M1"), QStringLiteral("CT1"), QStringLiteral("VT1"), dates(1)).arg(0)
         + station.arg(2).arg(QStringLiteral("S1"), QStringLiteral("M2"), QStringLiteral("CT2"), QStringLiteral("VT1"), dates(2)).arg(0)
         + station.arg(3).arg(QStringLiteral("S2"), QStringLiteral("M2"), QStringLiteral("CT1"), QStringLiteral("VT1"), dates(1)).arg(0)
         + station.arg(4).arg(QStringLiteral("S2"), QStringLiteral("M2"), QStringLiteral("CT1"), QStringLiteral("VT1"), dates(2)).arg(1));
    // The kind becomes part of the file name, as in isCtUsedAtAnyMeterStation.sql. The script
    // returns its count as a row even when nothing matches, so an unused serial gives the text 0
    // and not an empty list.
    const auto total = [this](const QString& kind, const QString& serial) {
        return column(helper(QStringLiteral("is%1UsedAtAnyMeterStation.sql").arg(kind))
                          .setValue(QStringLiteral("SEARCH_STR"), serial)
                          .toQuery(),
                      QStringLiteral("total"));
    };
    // M1 and CT1 occur only in rows that no longer count. M2 is in three rows and VT1 in all four,
    // yet both totals are 1, because row 2 alone is counted.
    QCOMPARE(total(QStringLiteral("Meter"), QStringLiteral("M1")), QStringList{"0"});
    QCOMPARE(total(QStringLiteral("Meter"), QStringLiteral("M2")), QStringList{"1"});
    QCOMPARE(total(QStringLiteral("Ct"), QStringLiteral("CT1")), QStringList{"0"});
    QCOMPARE(total(QStringLiteral("Pt"), QStringLiteral("VT1")), QStringList{"1"});
}

void tst_SqlTemplates::admittanceHistoryTakesTheLastErrorFreeTest()
{
    // The key also builds the id, so key 1 becomes R1. The numbers after the station are the CT
    // result keys for A and B, where 0 stands for none; C is not written.
    const QString result = QStringLiteral(
        "INSERT INTO MeterStationSequenceResult (recordKey, sequenceResultId, meterStationKey, meterStationId, "
        "ctSequenceResultKeyA, ctSequenceResultKeyB, service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, "
        "deviceCalDate, userName, startTime, endTime, insertedBy, insertedDateTime) "
        "VALUES (%1, 'R%1', 1, '%2', %3, %4, 'w', 'q', 'd', 'm', '1', 'c', 'u', '%5', '%5', 'u', '%5');");
    // The gap for testError has no quotes, so NULL, an empty text and 'open' can be passed as they
    // stand in SQL. NULL and the empty text both have to count as no error.
    const QString test = QStringLiteral(
        "INSERT INTO CtTestResult (recordKey, ctSequenceResultKey, testIndex, testType, millisiemens, testError, "
        "insertedBy, insertedDateTime) VALUES (%1, %2, %3, '%4', %5, %6, 'u', '%7');");
    // CT result 10, A of R1, has four tests: 1.5 at index 1, 2.5 at index 2, 9.5 at index 3 with
    // an error, and 8.5 at index 4 of type CtRatio. The last two don't qualify, which leaves 2.5
    // as the latest value. B takes 3.5 from its only test.
    exec(result.arg(1).arg(QStringLiteral("S1")).arg(10).arg(11).arg(dates(3))
         + result.arg(2).arg(QStringLiteral("S1")).arg(20).arg(0).arg(dates(20))
         + result.arg(3).arg(QStringLiteral("S2")).arg(30).arg(0).arg(dates(3))
         + test.arg(100).arg(10).arg(1).arg(QStringLiteral("CtAdmittance")).arg(1.5).arg(QStringLiteral("NULL")).arg(dates(3))
         + test.arg(101).arg(10).arg(2).arg(QStringLiteral("CtAdmittance")).arg(2.5).arg(QStringLiteral("''")).arg(dates(3))
         + test.arg(102).arg(10).arg(3).arg(QStringLiteral("CtAdmittance")).arg(9.5).arg(QStringLiteral("'open'")).arg(dates(3))
         + test.arg(103).arg(10).arg(4).arg(QStringLiteral("CtRatio")).arg(8.5).arg(QStringLiteral("NULL")).arg(dates(3))
         + test.arg(104).arg(11).arg(1).arg(QStringLiteral("CtAdmittance")).arg(3.5).arg(QStringLiteral("NULL")).arg(dates(3))
         + test.arg(105).arg(20).arg(1).arg(QStringLiteral("CtAdmittance")).arg(4.5).arg(QStringLiteral("NULL")).arg(dates(20))
         + test.arg(106).arg(30).arg(1).arg(QStringLiteral("CtAdmittance")).arg(5.5).arg(QStringLiteral("NULL")).arg(dates(3)));
    KeyValueArray rows;
    // With the direction set to false the list runs back in time from START_DATE, so day 10 is the
    // upper end here. The limit is a plain value of this script and does not go through setPage().
    QCOMPARE(db->querySqlite3(helper(QStringLiteral("getCtAdmittanceTestResults.sql"))
                                  .setValue(QStringLiteral("SEARCH_STR"), QStringLiteral("S1"))
                                  .setValue(QStringLiteral("START_DATE"), dates(10))
                                  .setDirection(false)
                                  .setValue(QStringLiteral("LIMIT_NUM"), 10)
                                  .toQuery(),
                              &rows)
                 .errorCode,
             0);
    // The result of day 20 started after the date; S2 is another station.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("meterStationSequenceResultId")), QStringLiteral("R1"));
    QCOMPARE(rows.first().value(QStringLiteral("ctAMillisiemens")), QStringLiteral("2.5"));
    QCOMPARE(rows.first().value(QStringLiteral("ctBMillisiemens")), QStringLiteral("3.5"));
    // The CT result missing for C has to leave this field empty without costing the whole row.
    QVERIFY(rows.first().value(QStringLiteral("ctCMillisiemens")).isEmpty());
    // Index 2 is that of the test chosen for A; the one for B has index 1.
    QCOMPARE(rows.first().value(QStringLiteral("testIndex")), QStringLiteral("2"));
}

void tst_SqlTemplates::itemsBySiteCoordinates()
{
    // Sites 1 and 3 lie inside the box queried below, and site 2 at latitude 46 lies outside. Site
    // 3 is dirty, so its position must not help the station that stands there.
    const QString site = QStringLiteral("INSERT INTO Site (recordKey, siteName, siteLatitude, siteLongitude, insertedBy, "
                                        "insertedDateTime, dirty) VALUES (%1, 'S%1', %2, %3, 'u', 'd', %4);");
    const QString station = QStringLiteral(
        "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, ctKeyA, ctSerialA, "
        "stationService, modificationNum, insertedBy, insertedDateTime, dirty) "
        "VALUES (%1, '%2', %3, 'x', 0, 'm', 0, '', 'w', %4, 'u', '%5', %6);");
    // Rows 11, 13 and 16 each give one reason to leave an id out: a site outside the box, a
    // deletion, a deleted site. For moved the rules disagree: row 14 has modification 2 on day 1
    // at site 1, row 15 has modification 1 on day 2 at site 2. Going by time would put it outside
    // the box.
    exec(site.arg(1).arg(45.0).arg(-93.0).arg(0) + site.arg(2).arg(46.0).arg(-93.0).arg(0)
         + site.arg(3).arg(45.0005).arg(-93.0005).arg(1)
         + station.arg(10).arg(QStringLiteral("in box")).arg(1).arg(0).arg(dates(1)).arg(0)
         + station.arg(11).arg(QStringLiteral("out of box")).arg(2).arg(0).arg(dates(1)).arg(0)
         + station.arg(12).arg(QStringLiteral("deleted")).arg(1).arg(0).arg(dates(1)).arg(0)
         + station.arg(13).arg(QStringLiteral("deleted")).arg(1).arg(0).arg(dates(2)).arg(1)
         + station.arg(14).arg(QStringLiteral("moved")).arg(1).arg(2).arg(dates(1)).arg(0)
         + station.arg(15).arg(QStringLiteral("moved")).arg(2).arg(1).arg(dates(2)).arg(0)
         + station.arg(16).arg(QStringLiteral("dirty site")).arg(3).arg(0).arg(dates(1)).arg(0));
    // The box reaches 0.001 degrees each way from 45, -93. For the negative longitudes the minimum
    // is the number farther from zero, -93.001.
    const SqlQuery query = helper(QStringLiteral("getItemIdsBySiteCoordinates.sql"))
                               .setTable(QStringLiteral("MeterStation"))
                               .setIdColumns({QStringLiteral("meterStationId")})
                               .setOrder(QStringLiteral("meterStationId"), true)
                               .setPage(-1, 0)
                               .setValue(QStringLiteral("MIN_LATITUDE"), 44.999)
                               .setValue(QStringLiteral("MAX_LATITUDE"), 45.001)
                               .setValue(QStringLiteral("MIN_LONGITUDE"), -93.001)
                               .setValue(QStringLiteral("MAX_LONGITUDE"), -92.999)
                               .toQuery();
    // The greatest modification number wins over the newer row.
    QCOMPARE(column(query, QStringLiteral("recordKey")), (QStringList{"10", "14"}));
}

void tst_SqlTemplates::deleteTemplateRemovesTheWholeTree()
{
    // No key is used twice across the tables, so a bare number tells which row it is. R1 leads to
    // meter result 10 with test 100, target 200 and metrology row 300; to CT rows 20, 600 and 700;
    // to VT rows 30, 800 and 900; and to scan rows 400 and 500 with metrology row 302. R2 has a
    // smaller tree with keys of its own.
    exec(QStringLiteral(
        "INSERT INTO MeterStationSequenceResult (recordKey, sequenceResultId, meterStationKey, meterStationId, "
        "meterSequenceResultKey, ctSequenceResultKeyB, vtSequenceResultKeyC, service, sequenceName, deviceSerial, "
        "deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, insertedBy, insertedDateTime) "
        "VALUES (1, 'R1', 1, 'S1', 10, 20, 30, 'w', 'q', 'd', 'm', '1', 'c', 'u', 's', 'e', 'u', 'd'),"
        "(2, 'R2', 1, 'S1', 11, 21, 31, 'w', 'q', 'd', 'm', '1', 'c', 'u', 's', 'e', 'u', 'd');"
        "INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, sequenceName, "
        "socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, "
        "tolerance, insertedBy, insertedDateTime) VALUES (10, 'M', 1, 'M', 'w', 'q', 's', 'd', 'm', '1', 'c', 'u', 's', "
        "'e', 1, 'u', 'd'), (11, 'M', 1, 'M', 'w', 'q', 's', 'd', 'm', '1', 'c', 'u', 's', 'e', 1, 'u', 'd');"
        "INSERT INTO MeterTestResult (recordKey, meterSequenceResultKey, testType, tag, tolerance, wfgTargetName, "
        "wfgTargetKey, metrologyResultKey, insertedBy, insertedDateTime) VALUES (100, 10, 't', 't', 1, 'FL', 200, 300, "
        "'u', 'd'), (101, 11, 't', 't', 1, 'FL', 201, 301, 'u', 'd');"
        "INSERT INTO WfgTarget (recordKey, insertedBy, insertedDateTime) VALUES (200, 'u', 'd'), (201, 'u', 'd');"
        "INSERT INTO MetrologyResult (recordKey, insertedBy, insertedDateTime) VALUES (300, 'u', 'd'), (301, 'u', 'd'),"
        "(302, 'u', 'd');"
        "INSERT INTO SiteScanTestResult (recordKey, meterStationSequenceResultKey, testType, metrologyResultKey, "
        "insertedBy, insertedDateTime) VALUES (400, 1, 't', 302, 'u', 'd');"
        "INSERT INTO SiteScanChanResult (recordKey, siteScanTestResultKey, channelType, insertedBy, insertedDateTime) "
        "VALUES (500, 400, 'V', 'u', 'd');"
        "INSERT INTO CtSequenceResult (recordKey, sequenceResultId, ctKey, ctSerial, sequenceName, deviceSerial, "
        "deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, insertedBy, insertedDateTime) "
        "VALUES (20, 'C', 1, 'C', 'q', 'd', 'm', '1', 'c', 'u', 's', 'e', 'u', 'd'),"
        "(21, 'C', 1, 'C', 'q', 'd', 'm', '1', 'c', 'u', 's', 'e', 'u', 'd');"
        "INSERT INTO CtTestResult (recordKey, ctSequenceResultKey, testType, insertedBy, insertedDateTime) VALUES "
        "(600, 20, 't', 'u', 'd'), (601, 21, 't', 'u', 'd');"
        "INSERT INTO CtBurdenAndRatioMeasurement (recordKey, ctTestResultKey, insertedBy, insertedDateTime) VALUES "
        "(700, 600, 'u', 'd'), (701, 601, 'u', 'd');"
        "INSERT INTO VtSequenceResult (recordKey, sequenceResultId, vtKey, vtSerial, sequenceName, deviceSerial, "
        "deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, insertedBy, insertedDateTime) "
        "VALUES (30, 'V', 1, 'V', 'q', 'd', 'm', '1', 'c', 'u', 's', 'e', 'u', 'd');"
        "INSERT INTO VtTestResult (recordKey, vtSequenceResultKey, testType, insertedBy, insertedDateTime) VALUES "
        "(800, 30, 't', 'u', 'd');"
        "INSERT INTO VtBurdenAndRatioMeasurement (recordKey, vtTestResultKey, insertedBy, insertedDateTime) VALUES "
        "(900, 800, 'u', 'd')"));
    const SqlQuery remove = helper(QStringLiteral("deleteMeterStationSequenceResult.sql"))
                                .setValue(QStringLiteral("RECORD_KEY"), qint64(1))
                                .toQuery();
    QCOMPARE(db->querySqlite3(remove).errorCode, 0);
    // Goes through all tables, not just those filled above, so a leftover anywhere shows. The keys
    // are sorted as text, which puts 101 and 11 before 2.
    QStringList left;
    for (const QString& table : db->getAllTableNames()) {
        for (qint64 key : db->getAllKeys(table))
            left << QString::number(key);
    }
    std::sort(left.begin(), left.end());
    // These are the rows of R2: 2 itself, 11, 101, 201 and 301 on the meter side, 21, 601 and 701
    // on the CT side. VT and scan rows were written for R1 only, so none may be left.
    QCOMPARE(left, (QStringList{"101", "11", "2", "201", "21", "301", "601", "701"}));
}

void tst_SqlTemplates::cleanUpRemovesOrphansOnly()
{
    // The station names meter 5, which does not exist. Setup 1 points to the existing WfgSetup 7;
    // setup 2 has the same key under the name FL and still has to go; 3 points to 8, which is
    // missing; 4 has a NULL key, which is no broken link. The CtRatio row names no columns, so its
    // values depend on the table's column order.
    exec(QStringLiteral(
        "INSERT INTO Site (recordKey, siteName, insertedBy, insertedDateTime) VALUES (1, 'N', 'u', 'd');"
        "INSERT INTO MeterStation (recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, ctKeyA, "
        "ctSerialA, vtKeyB, stationService, insertedBy, insertedDateTime) VALUES "
        "(1, 'no meter', 1, 'N', 5, 'M', 0, '', NULL, 'w', 'u', 'd');"
        "INSERT INTO WfgSetup (recordKey, insertedBy, insertedDateTime) VALUES (7, 'u', 'd');"
        "INSERT INTO TestSetup (recordKey, sequenceKey, testType, wfgSetupName, wfgSetupKey, insertedBy, "
        "insertedDateTime) VALUES (1, 1, 'MeterAccuracy', 'ADV', 7, 'u', 'd'), (2, 1, 'MeterAccuracy', 'FL', 7, 'u', 'd'),"
        "(3, 1, 'MeterAccuracy', 'ADV', 8, 'u', 'd'), (4, 1, 'MeterAccuracy', 'FL', NULL, 'u', 'd');"
        "INSERT INTO CtRatio VALUES (77, 0, 400, 5, '0.3', 'B0.1', 1, 0.5)"));
    // The script is read and run as plain text, without SqlTemplate to fill in placeholders.
    QCOMPARE(db->querySqlite3(DatabaseHandle::openAndReadSqlFile(DatabaseHandle::helperSqlScriptsPath
                                                                 + QStringLiteral("CleanDB.sql")))
                 .errorCode,
             0);
    QCOMPARE(db->getAllKeys(QStringLiteral("TestSetup")), (QVector<qint64>{1, 4}));
    QCOMPARE(db->getNumTableRecords(QStringLiteral("MeterStation")), 0);
    // The site outlives its only station: a broken link removes the row that holds it, not the
    // other rows it points to.
    QCOMPARE(db->getNumTableRecords(QStringLiteral("Site")), 1);
    QCOMPARE(db->getNumTableRecords(QStringLiteral("CtRatio")), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_SqlTemplates)
#include "tst_SqlTemplates.moc"
