/*
 * Checks how a connection keeps compiled statements, undoes failed work inside and outside a
 * transaction, and turns column values into text, all against a real SQLite file. The tests go
 * through DatabaseHandle, its connection() and in places the raw sqlite3 handle, so that what one
 * route did can be read back by another. Before a test function or data row runs, init() puts a
 * new handle on a new copy of the seed database, so stored rows do not carry over. Within a test
 * the order of calls matters, since an earlier query can leave a compiled statement that a later
 * one reuses.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DbConnection.h"
#include "Common/structs/db/RowConvert.h"

#include "helpers/DbTestFiles.h"
#include "helpers/ResultTreeBuilder.h"

#include <sqlite3.h>

#include <cmath>
#include <random>

#include <QTemporaryDir>
#include <QTest>

class tst_DbConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void statementsAreCompiledOncePerConnection();
    void durabilitySettingsOfEveryWritableConnection();
    void aFailingQueryInsideATransactionIsUndoneAlone();
    void aKeptWritingTextIsStillUndoneAlone();
    void rowsKeepTheLastColumnOfAName();
    void columnTexts_data();
    void columnTexts();
    void realTextsOfManyValues();
    void aFailingTransactionLeavesNothing();
    void aTreeIsReadAsOneSnapshot();
    void aKeptStatementFollowsAChangedTable();

private:
    // Declared before db and so destroyed after it: the handle goes first, then the directory that
    // holds its file.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

// Tests that compare the whole content of LocationCodeLibrary rely on the seed copy having no rows
// in that table.
void tst_DbConnection::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

void tst_DbConnection::statementsAreCompiledOncePerConnection()
{
    ResultTreeBuilder builder;
    const auto saveAndRead = [&] {
        MeterStationSequenceResult station = withoutJsonOnly(builder.station());
        QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
        QVERIFY(db->getMeterStationSequenceResult(station.recordKey) == station);
        QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(station.meterStationId).size(), 1);
        QCOMPARE(db->deleteMeterStationSequenceResult(station.recordKey), ErrorCodeString());
    };
    saveAndRead();
    // The first round compiles what saving, the two reads and deleting need. The five rounds after
    // it must leave this count unchanged, because a kept statement only gets new values bound to
    // it.
    const qint64 first = db->connection().prepares();
    QVERIFY(first > 0);
    for (int i = 0; i < 5; ++i)
        saveAndRead();
    // Other keys, other values, the same statements.
    QCOMPARE(db->connection().prepares(), first);
}

void tst_DbConnection::durabilitySettingsOfEveryWritableConnection()
{
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    // In SQLite 3 is EXTRA, which also syncs the directory after the rollback journal is deleted,
    // so a commit survives a power loss right after it.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("PRAGMA synchronous")), QStringLiteral("3"));
    // A received file in write-ahead-log mode is brought back to the journal.
    QCOMPARE(sqlite3_exec(db->getDbPtr(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    // Write-ahead-log mode is recorded in the database file and outlives the connection. The next
    // query runs on a newly opened one, so it reads "delete" only if opening sets the mode again.
    db->closeDB();
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

void tst_DbConnection::aFailingQueryInsideATransactionIsUndoneAlone()
{
    const ErrorCodeString ran = db->connection().transaction([&](const DbConnection::InTransaction&) {
        db->querySqlite3(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (1, 'kept', 'u', 'd', 0)"));
        // The text holds two statements: the insert of row 2 succeeds, then the SELECT fails. The
        // failure has to take back row 2 but leave row 1, which an earlier query of the same
        // transaction stored.
        const ErrorCodeString failed = db->querySqlite3(
            QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (2, 'undone', 'u', 'd', 0); SELECT * FROM missing"));
        // SQLITE_ERROR is 1, hence the code ERR_DB_MODIFIER + 1. The expected failure is turned
        // into an empty error so that the transaction commits; handing it on would roll back row 1
        // too and hide whether row 2 was undone alone.
        return failed.errorCode == ERR_DB_MODIFIER + 1 ? ErrorCodeString() : failed;
    });
    QCOMPARE(ran, ErrorCodeString());
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(locationCode) FROM LocationCodeLibrary")),
             QStringLiteral("kept"));
}

// Texts that only read run inside a transaction without a savepoint of
// their own; a kept text that writes must still have one.
void tst_DbConnection::aKeptWritingTextIsStillUndoneAlone()
{
    const QString pair = QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (?, 'a', 'u', 'd', 0);"
                                        "INSERT INTO LocationCodeLibrary VALUES (?, 'b', 'u', 'd', 0)");
    const QString codes = QStringLiteral("SELECT group_concat(recordKey) FROM LocationCodeLibrary");
    // This first run, outside a transaction, leaves the text's statements compiled. The values are
    // shared out over both statements in order: 10 goes to the first insert, 11 to the second.
    QCOMPARE(db->querySqlite3(SqlQuery(pair, {10, 11})), ErrorCodeString());
    QCOMPARE(DbTestFiles::value(*db, codes), QStringLiteral("10,11"));
    const ErrorCodeString ran = db->connection().transaction([&](const DbConnection::InTransaction&) {
        // Key 12 is stored by the first insert, then key 10 collides with the row from above.
        // Without a savepoint round the kept text, row 12 would stay and the final list would hold
        // three keys.
        const ErrorCodeString failed = db->querySqlite3(SqlQuery(pair, {12, 10}));
        if (failed.errorCode == 0)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("a duplicate key was stored"));
        KeyValueArray rows;
        // A read after the failure must still work, which shows that the transaction stayed open
        // and usable.
        return db->querySqlite3(SqlQuery(codes), &rows);
    });
    QCOMPARE(ran, ErrorCodeString());
    QCOMPARE(DbTestFiles::value(*db, codes), QStringLiteral("10,11"));
}

void tst_DbConnection::rowsKeepTheLastColumnOfAName()
{
    KeyValueArray rows;
    QCOMPARE(db->querySqlite3(QStringLiteral("SELECT 1 AS b, 2 AS a, 3 AS b, 0.1 AS c, 4.0 AS d"), &rows),
             ErrorCodeString());
    // Column b occurs twice, first as 1 and then as 3, and a row has one entry per name, so 3
    // replaces 1.
    QCOMPARE(rows, (KeyValueArray{{{"a", "2"}, {"b", "3"}, {"c", "0.1"}, {"d", "4.0"}}}));
}

// A number comes back as SQLite writes it (the sqlite3 text of the same
// value is the judge) where that text is exact, else as the shortest exact
// text; NULL as the null text.
void tst_DbConnection::columnTexts_data()
{
    QTest::addColumn<QString>("literal");
    // Left empty where the sqlite3 text is exact; otherwise it holds the text expected in its
    // place.
    QTest::addColumn<QString>("inexact");
    QTest::newRow("integer") << "-42" << "";
    QTest::newRow("largest integer") << "9223372036854775807" << "";
    QTest::newRow("smallest integer") << "-9223372036854775808" << "";
    QTest::newRow("real zero") << "0.0" << "";
    QTest::newRow("whole real") << "4.0" << "";
    QTest::newRow("negative whole real") << "-120.0" << "";
    QTest::newRow("15-digit whole real") << "999999999999999.0" << "";
    QTest::newRow("whole real of 16 digits") << "1e15" << "";
    QTest::newRow("one digit") << "0.1" << "";
    QTest::newRow("exponent") << "1e20" << "";
    QTest::newRow("15 digits") << "123456789012.345" << "";
    // SQLite's 15 significant digits would round this to 60.0, which reads back as another number,
    // so the longer text is expected.
    QTest::newRow("16 digits") << "59.99999999999999" << "59.99999999999999";
    QTest::newRow("17 digits") << "0.30000000000000004" << "0.30000000000000004";
    QTest::newRow("16-digit whole real") << "1234567890123456.0" << "1234567890123456";
    QTest::newRow("text") << "'x'" << "";
}

void tst_DbConnection::columnTexts()
{
    QFETCH(QString, literal);
    QFETCH(QString, inexact);
    KeyValueArray rows;
    // arg() fills both %1 marks, so v and t come from the same literal: v goes through the code
    // under test, t is SQLite's own text.
    QCOMPARE(db->querySqlite3(QStringLiteral("SELECT %1 AS v, CAST(%1 AS TEXT) AS t, NULL AS n").arg(literal), &rows),
             ErrorCodeString());
    const KeyValues row = rows.value(0);
    QCOMPARE(row.value(QStringLiteral("v")), inexact.isEmpty() ? row.value(QStringLiteral("t")) : inexact);
    // A missing name would read as a null text as well, so the name itself must be present.
    QVERIFY(row.contains(QStringLiteral("n")) && row.value(QStringLiteral("n")).isNull());
}

// Reals of every size and length of text, short and long, stored and read
// back: each text is the sqlite3 text where that reads back as the stored
// value, else the shortest exact text.
void tst_DbConnection::realTextsOfManyValues()
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(21);
    QVector<double> values;
    for (int exponent = -7; exponent <= 17; ++exponent) {
        for (int i = 0; i < 200; ++i) {
            // Dropping 11 of 64 bits leaves 53, as many as a double holds exactly. Scaled by 2^-53
            // they lie in [0, 1), so the mantissa lies in [1, 10).
            const double mantissa = 1 + 9 * std::ldexp(double(random() >> 11), -53);
            const double value = (i % 2 ? -mantissa : mantissa) * std::pow(10.0, exponent);
            // Number of decimals to keep, 0 to 16. With i = 3 this is 1000, and -2.71828 becomes
            // -2.718.
            const double digits = std::pow(10.0, i % 17);
            // Long texts, short ones and whole numbers alike.
            values << value << std::round(value * digits) / digits << std::round(value);
        }
    }
    // A temporary table belongs to its connection, so creating, filling and reading it must all
    // happen on the same one.
    QCOMPARE(db->querySqlite3(QStringLiteral("CREATE TEMP TABLE numbers (v REAL)")), ErrorCodeString());
    const ErrorCodeString stored = db->connection().transaction([&](const DbConnection::InTransaction& run) {
        for (const double value : values) {
            const ErrorCodeString inserted = run(SqlQuery(QStringLiteral("INSERT INTO numbers VALUES (?)"), {value}), nullptr);
            if (inserted.errorCode != 0)
                return inserted;
        }
        return ErrorCodeString();
    });
    QCOMPARE(stored, ErrorCodeString());
    KeyValueArray rows;
    // Ordering by rowid returns the rows as they were inserted, which lets row i be compared with
    // values.at(i).
    QCOMPARE(db->querySqlite3(QStringLiteral("SELECT v, CAST(v AS TEXT) AS t FROM numbers ORDER BY rowid"), &rows),
             ErrorCodeString());
    QCOMPARE(rows.size(), values.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString sqliteText = rows.at(i).value(QStringLiteral("t"));
        // The sqlite3 text is right only if parsing it gives the stored double back; if digits
        // were lost, toQString() supplies the expected text.
        const QString expected = sqliteText.toDouble() == values.at(i) ? sqliteText : toQString(values.at(i));
        QCOMPARE(rows.at(i).value(QStringLiteral("v")), expected);
    }
}

void tst_DbConnection::aFailingTransactionLeavesNothing()
{
    const ErrorCodeString refused(ERR_BAD_DATA, QStringLiteral("no"));
    // One row goes in through run and one through the handle. Both belong to the same transaction,
    // so the returned error must remove both, and it must reach the caller unchanged.
    const ErrorCodeString ran = db->connection().transaction([&](const DbConnection::InTransaction& run) {
        run(SqlQuery(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (1, 'a', 'u', 'd', 0)")), nullptr);
        db->querySqlite3(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (2, 'b', 'u', 'd', 0)"));
        return refused;
    });
    QCOMPARE(ran, refused);
    QCOMPARE(db->getNumTableRecords(QStringLiteral("LocationCodeLibrary")), 0);
}

void tst_DbConnection::aTreeIsReadAsOneSnapshot()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = withoutJsonOnly(builder.station());
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    db->querySqlite3(QStringLiteral("SELECT 1"));
    int transactions = 0;
    // The callback is a plain C function pointer and can't capture, so the counter travels as the
    // context pointer. The trace is switched off below, while the counter still exists.
    sqlite3_trace_v2(
        db->getDbPtr(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void* statement, void*) {
            if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))) == "BEGIN")
                ++*static_cast<int*>(count);
            return 0;
        },
        &transactions);
    QVERIFY(db->getMeterStationSequenceResult(station.recordKey) == station);
    sqlite3_trace_v2(db->getDbPtr(), 0, nullptr, nullptr);
    // One BEGIN means that the station and all below it are read in one transaction. With one per
    // level, a write from another connection could fall between them and mix old and new rows.
    QCOMPARE(transactions, 1);
}

void tst_DbConnection::aKeptStatementFollowsAChangedTable()
{
    const QString all = QStringLiteral("SELECT * FROM LocationCodeLibrary");
    QCOMPARE(db->querySqlite3(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (1, 'a', 'u', 'd', 0)")).errorCode, 0);
    KeyValueArray before;
    QCOMPARE(db->querySqlite3(all, &before).errorCode, 0);
    QVERIFY(!before.first().contains(QStringLiteral("added")));
    QCOMPARE(db->querySqlite3(QStringLiteral("ALTER TABLE LocationCodeLibrary ADD COLUMN added TEXT DEFAULT 'x'")).errorCode,
             0);
    KeyValueArray after;
    // The star was expanded when the text was first compiled. The same text must now be compiled
    // again and its column names read anew, or the new column would be missing.
    QCOMPARE(db->querySqlite3(all, &after).errorCode, 0);
    QCOMPARE(after.first().value(QStringLiteral("added")), QStringLiteral("x"));
    QCOMPARE(after.first().value(QStringLiteral("locationCode")), QStringLiteral("a"));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbConnection)
#include "tst_DbConnection.moc"
