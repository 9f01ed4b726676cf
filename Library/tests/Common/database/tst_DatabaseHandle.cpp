/*
 * Checks DatabaseHandle on small throwaway files: the error codes it returns, what a failed call
 * undoes, how values are bound and how several handles on one file get along. init() gives each
 * test a fresh folder, and most tests put a one-table file from emptyDatabase() into it. Many read
 * the table back after the call, so what was stored is checked and not just the returned code. The
 * user name and the root path are shared by the whole process, so cleanup() puts both back after
 * each test.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/RootPath.h"

#include "helpers/DbTestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

class tst_DatabaseHandle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missingFileIsNeverCreated();
    void pathGoesThroughTheRoot();
    void failingStatementUndoesTheWholeText();
    void failingQueryOfABatchUndoesEarlierQueries();
    void missingTableLeavesRowsAlone();
    void emptyTextIsRefused();
    void valuesAreBoundNotSpliced_data();
    void valuesAreBoundNotSpliced();
    void parameterCountsMustMatch_data();
    void parameterCountsMustMatch();
    void rowsKeepNullsAndLastDuplicateColumn();
    void rowsOfSeveralQueriesAccumulate();
    void setDbPathSwitchesFiles();
    void readOnlyHandleRefusesWrites();
    void conflictMessageFailsAnInsertThatStoresNothing();
    void userNameIsSharedByAllHandles();
    void handlesOfTwoThreadsTakeTurns();

private:
    QString file(const QString& name) const { return dir->path() + QLatin1Char('/') + name; }
    QString emptyDatabase(const QString& name) const;

    // Replaced before each test, which is why the tests can all use names such as a.db without
    // finding rows of another test.
    QScopedPointer<QTemporaryDir> dir;
};

void tst_DatabaseHandle::init()
{
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
}

void tst_DatabaseHandle::cleanup()
{
    // QTest runs this after a failed test too. A root left set would point into a folder that
    // init() is about to remove, and userNameIsSharedByAllHandles() expects to start with this
    // name.
    DatabaseHandle::setInsertedByUsername(QStringLiteral("Orvane"));
    RootPath::setRoot(QString());
}

QString tst_DatabaseHandle::emptyDatabase(const QString& name) const
{
    // SQLite takes an empty file for an empty database.
    DbTestFiles::writeBytes(file(name), QByteArray());
    DatabaseHandle db(file(name));
    // k is an INTEGER PRIMARY KEY, so SQLite numbers rows inserted without it, while a repeated k
    // is a constraint error. The tests use both.
    db.querySqlite3(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)"));
    return file(name);
}

void tst_DatabaseHandle::missingFileIsNeverCreated()
{
    // SQLite by default creates a missing file on opening, and SELECT 1 would then succeed on an
    // empty database. The last check makes sure that neither call left a file behind.
    DatabaseHandle db(file("none.db"));
    const ErrorCodeString result = db.querySqlite3(QStringLiteral("SELECT 1"));
    QCOMPARE(result.errorCode, qint32(ERR_FILE_OPEN));
    QCOMPARE(result.errorString, QStringLiteral("Database does not exist: ") + file("none.db"));
    QCOMPARE(db.openDB().errorCode, qint32(ERR_FILE_OPEN));
    QVERIFY(!QFileInfo::exists(file("none.db")));
}

void tst_DatabaseHandle::pathGoesThroughTheRoot()
{
    RootPath::setRoot(dir->path());
    QDir().mkpath(file("home/root/Kevaru"));
    // The file has to be there first, since the handle does not create one.
    DbTestFiles::writeBytes(file("home/root/Kevaru/Kevaru.db"), QByteArray());
    DatabaseHandle db(QStringLiteral("/home/root/Kevaru/Kevaru.db"));
    QCOMPARE(db.getDbPath(), file("home/root/Kevaru/Kevaru.db"));
    QCOMPARE(db.querySqlite3(QStringLiteral("CREATE TABLE t (v TEXT)")).errorCode, 0);
    // The file had 0 bytes, so a greater size shows that the table was written here and not to the
    // path as given.
    QVERIFY(QFileInfo(file("home/root/Kevaru/Kevaru.db")).size() > 0);
}

void tst_DatabaseHandle::failingStatementUndoesTheWholeText()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    const ErrorCodeString result =
        db.querySqlite3(QStringLiteral("INSERT INTO t (v) VALUES ('first'); INSERT INTO nowhere VALUES (1);"));
    // SQLite's result codes are reported with ERR_DB_MODIFIER added: 1 is SQLITE_ERROR, 8
    // SQLITE_READONLY and 19 SQLITE_CONSTRAINT.
    QCOMPARE(result.errorCode, qint32(ERR_DB_MODIFIER + 1));
    QCOMPARE(result.errorString, QStringLiteral("no such table: nowhere"));
    // The first INSERT is valid by itself; its row is missing because the whole text is undone
    // together.
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
}

void tst_DatabaseHandle::failingQueryOfABatchUndoesEarlierQueries()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    const ErrorCodeString result = db.querySqlite3(
        QVector<SqlQuery>{SqlQuery(QStringLiteral("INSERT INTO t (k, v) VALUES (1, 'one')")),
                          SqlQuery(QStringLiteral("INSERT INTO t (k, v) VALUES (1, 'again')"))});
    QCOMPARE(result.errorCode, qint32(ERR_DB_MODIFIER + 19));
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
}

void tst_DatabaseHandle::missingTableLeavesRowsAlone()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    // Starts with a row in it to show that a failing call neither clears the caller's array nor
    // adds to it.
    KeyValueArray rows{KeyValues{{QStringLiteral("kept"), QStringLiteral("1")}}};
    QCOMPARE(db.querySqlite3(QStringLiteral("SELECT * FROM missing"), &rows).errorCode, qint32(ERR_DB_MODIFIER + 1));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("kept")), QStringLiteral("1"));
}

void tst_DatabaseHandle::emptyTextIsRefused()
{
    // This file does not exist, yet the error is the one for empty text: the text is checked
    // before the file.
    DatabaseHandle db(file("never.db"));
    const ErrorCodeString result = db.querySqlite3(QString());
    QCOMPARE(result.errorCode, qint32(ERR_DB_EMPTY_QUERY));
    QCOMPARE(result.errorString, QStringLiteral("Empty SQL string"));
    // White space is content: it reaches SQLite, which finds no statement in it.
    DatabaseHandle real(emptyDatabase("a.db"));
    QCOMPARE(real.querySqlite3(QStringLiteral("  ")).errorCode, 0);
}

void tst_DatabaseHandle::valuesAreBoundNotSpliced_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("single quote") << QStringLiteral("O'Brien's site");
    QTest::newRow("statement") << QStringLiteral("x'); DROP TABLE t; --");
    // A null QString. Bound as NULL it would be lost, because v = NULL matches no row and the
    // SELECT would return nothing.
    QTest::newRow("empty") << QString();
    QTest::newRow("unicode") << QStringLiteral("Zürich Straße 5");
}

// Sends the text through both kinds of parameter, ? on the way in and :V in the search. Pasted
// into the SQL, the "statement" row would drop the table and the SELECT would fail.
void tst_DatabaseHandle::valuesAreBoundNotSpliced()
{
    QFETCH(QString, text);
    DatabaseHandle db(emptyDatabase("a.db"));
    QCOMPARE(db.querySqlite3(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {text}).errorCode, 0);
    SqlQuery named(QStringLiteral("SELECT v FROM t WHERE v = :V"));
    // The name is given without the colon it has in the SQL.
    named.namedValues.insert(QStringLiteral("V"), text);
    KeyValueArray rows;
    QCOMPARE(db.querySqlite3(named, &rows).errorCode, 0);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("v")), text);
    // An empty value is stored as an empty text, never NULL.
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT typeof(v) FROM t")), QStringLiteral("text"));
}

void tst_DatabaseHandle::parameterCountsMustMatch_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    // SQLite reads an unbound parameter as NULL, so without the count check this would store a row
    // with key 1 and no text. The row count in the test would then be 1.
    QTest::newRow("fewer values") << QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)") << QVariantList{1};
    QTest::newRow("more values") << QStringLiteral("INSERT INTO t (v) VALUES (?)") << QVariantList{1, 2};
    QTest::newRow("unbound name") << QStringLiteral("INSERT INTO t (v) VALUES (:V)") << QVariantList();
}

void tst_DatabaseHandle::parameterCountsMustMatch()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    DatabaseHandle db(emptyDatabase("a.db"));
    QCOMPARE(db.querySqlite3(sql, values).errorCode, qint32(ERR_DB_STATEMENT));
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
}

void tst_DatabaseHandle::rowsKeepNullsAndLastDuplicateColumn()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    KeyValueArray rows;
    QCOMPARE(db.querySqlite3(QStringLiteral("SELECT NULL AS n, 1 AS same, 2 AS same, 2.5 AS r"), &rows).errorCode, 0);
    QCOMPARE(rows.size(), 1);
    // A NULL column is present with an empty value, so contains() tells it from a column that was
    // not selected.
    QVERIFY(rows.first().contains(QStringLiteral("n")));
    QVERIFY(rows.first().value(QStringLiteral("n")).isEmpty());
    // Rows are keyed by column name, so of two columns with the same name the later one is kept.
    QCOMPARE(rows.first().value(QStringLiteral("same")), QStringLiteral("2"));
    QCOMPARE(rows.first().value(QStringLiteral("r")), QStringLiteral("2.5"));
}

void tst_DatabaseHandle::rowsOfSeveralQueriesAccumulate()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    KeyValueArray rows;
    db.querySqlite3(QStringLiteral("SELECT 'first' AS q"), &rows);
    // One text with two SELECTs adds two rows behind the one already there. A caller that uses an
    // array again must clear it first.
    db.querySqlite3(QStringLiteral("SELECT 'second' AS q; SELECT 'third' AS q"), &rows);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).value(QStringLiteral("q")), QStringLiteral("first"));
    QCOMPARE(rows.at(2).value(QStringLiteral("q")), QStringLiteral("third"));
}

void tst_DatabaseHandle::setDbPathSwitchesFiles()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    db.querySqlite3(QStringLiteral("INSERT INTO t (v) VALUES ('in a')"));
    QVERIFY(db.getDbPtr());
    db.setDbPath(emptyDatabase("b.db"));
    // Has to be checked before the next query, which opens the new file and sets the pointer
    // again.
    QVERIFY(!db.getDbPtr());
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("0"));
    QCOMPARE(db.getDbPath(), file("b.db"));
}

void tst_DatabaseHandle::readOnlyHandleRefusesWrites()
{
    const QString path = emptyDatabase("a.db");
    DatabaseHandle writer(path);
    writer.querySqlite3(QStringLiteral("INSERT INTO t (v) VALUES ('kept')"));
    DatabaseHandle reader(path, true);
    QCOMPARE(DbTestFiles::value(reader, QStringLiteral("SELECT v FROM t")), QStringLiteral("kept"));
    // The code is SQLITE_READONLY. The count is then read through the writer, which sees the file
    // independently of the refused handle.
    QCOMPARE(reader.querySqlite3(QStringLiteral("DELETE FROM t")).errorCode, qint32(ERR_DB_MODIFIER + 8));
    QCOMPARE(DbTestFiles::value(writer, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("1"));
}

void tst_DatabaseHandle::conflictMessageFailsAnInsertThatStoresNothing()
{
    DatabaseHandle db(emptyDatabase("a.db"));
    // On the second run the SELECT yields no row, which SQLite counts as a success with nothing
    // inserted. conflictMessage turns that into the code of a constraint error with the given
    // text.
    SqlQuery guarded(QStringLiteral("INSERT INTO t (k, v) SELECT 1, 'x' WHERE NOT EXISTS (SELECT 1 FROM t WHERE k = 1)"));
    guarded.conflictMessage = QStringLiteral("key 1 exists");
    QCOMPARE(db.querySqlite3(guarded).errorCode, 0);
    const ErrorCodeString second = db.querySqlite3(guarded);
    QCOMPARE(second.errorCode, qint32(ERR_DB_MODIFIER + 19));
    QCOMPARE(second.errorString, QStringLiteral("key 1 exists"));
}

void tst_DatabaseHandle::userNameIsSharedByAllHandles()
{
    QCOMPARE(DatabaseHandle::getInsertedByUsername(), QStringLiteral("Orvane"));
    DatabaseHandle::setInsertedByUsername(QStringLiteral("tech"));
    QCOMPARE(DatabaseHandle::getInsertedByUsername(), QStringLiteral("tech"));
}

void tst_DatabaseHandle::handlesOfTwoThreadsTakeTurns()
{
    // No busy time-out is set: without the process-wide lock, two connections
    // writing at once would fail with SQLITE_BUSY.
    const QString path = emptyDatabase("a.db");
    constexpr int perThread = 100;
    std::atomic<int> failures{0};
    auto write = [&](const QString& who) {
        // Each thread opens its own connection to the same file.
        DatabaseHandle db(path);
        for (int i = 0; i < perThread; ++i) {
            // Insert and count form one text, so each turn both writes and reads. Failures are
            // only counted here and compared after both threads have been joined.
            if (db.querySqlite3(QStringLiteral("INSERT INTO t (v) VALUES (?); SELECT count(*) FROM t"), {who}).errorCode)
                ++failures;
        }
    };
    std::thread first(write, QStringLiteral("first"));
    std::thread second(write, QStringLiteral("second"));
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    DatabaseHandle db(path);
    // Two threads with 100 rows each give 200; a smaller count would mean that an insert was lost
    // without an error.
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM t")), QString::number(2 * perThread));
}

ORVANE_TEST_GUILESS_MAIN(tst_DatabaseHandle)
#include "tst_DatabaseHandle.moc"
