/*
 * Checks the two ways a whole database file gets replaced: updateToLatestSchema() on the live file
 * and setDatabaseBinary() with received bytes. The tests change a copy of the seed, through a
 * handle or through the sqlite3 shell, and hand it to one of the two. A live file that fails the
 * checks must be moved aside unchanged and the seed put in its place, with ERR_DB_INTEGRITY
 * telling of it. A refused received file must leave the live file and its folder as they were.
 * Files that merely lack later columns or spell the definitions differently must be accepted.
 */
#include "Common/database/DatabaseFile.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbCatalogue.h"

#include "helpers/DbTestFiles.h"
#include "helpers/PdfTools.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The permission bits of the file, without those Qt adds for the current user.
QFileDevice::Permissions modeOf(const QString& file)
{
    // The removed bits depend on who runs the test, root for example being able to write almost
    // anything, so with them the comparison with DatabaseFile::mode would not be stable.
    return QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// A seed copy at `file` changed by the sqlite3 shell, which knows nothing of
// our checks; an empty text when the shell did it, else its complaint.
QString shellChanged(const QString& file, const QString& sql)
{
    // The copy comes first, so the change starts from the seed and not from a file of an earlier
    // step.
    DbTestFiles::seedCopy(file);
    QString error;
    PdfTools::run(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql}, &error);
    return error;
}

// Rewrites the stored text of one table's definition, as only a hand-made
// file can: the shell changes what SQLite reads the table as. A text not
// found fails the shell (malformed JSON), so no row passes unchanged.
QString redefine(const QString& table, const QString& from, const QString& to)
{
    // The texts are put between single quotes as they are, so neither may contain one. The
    // three-argument arg() replaces all markers in one pass, so a % inside a text is not expanded
    // again. instr() limits the UPDATE to a definition that holds the text, which is what makes
    // changes() 0 when nothing matched.
    return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '%2', '%3') "
                          "WHERE name = '%1' AND instr(sql, '%2'); SELECT json(CASE changes() WHEN 0 THEN 'unchanged' "
                          "ELSE 1 END)")
        .arg(table, from, to);
}

// Catalogue names defined otherwise than the seed defines them.
void hostileDefinitions()
{
    QTest::addColumn<QString>("change");
    // An INTEGER column turns text that looks like a number into one: the serial 00123 would be
    // stored as 123.
    QTest::newRow("serial declared INTEGER")
        << redefine("Meter", "meterSerial TEXT NOT NULL", "meterSerial INTEGER NOT NULL");
    // With this constraint a serial of three characters such as M12 could no longer be stored.
    QTest::newRow("CHECK constraint")
        << redefine("Meter", "meterSerial TEXT NOT NULL", "meterSerial TEXT NOT NULL CHECK (length(meterSerial) < 3)");
    // NOCASE makes Field and field equal in comparisons, so two sites could be taken for one.
    QTest::newRow("column collation") << redefine("Site", "siteName TEXT NOT NULL", "siteName TEXT NOT NULL COLLATE NOCASE");
    // In quotes NOT is a name and becomes part of the type, which leaves a column that accepts
    // NULL. A comparison that simply dropped the quotes would see no difference.
    QTest::newRow("keyword quoted into the type")
        << redefine("Meter", "meterSerial TEXT NOT NULL", "meterSerial TEXT \"NOT\" NULL");
    // Same table and same column name; only the declared type differs, so comparing names is not
    // enough.
    QTest::newRow("added column of another type") << "ALTER TABLE TestSetup DROP COLUMN xfrmTargetSec; "
                                                      "ALTER TABLE TestSetup ADD COLUMN xfrmTargetSec TEXT";
    // Creating this is cheap while Meter is empty. Later each inserted meter would build a blob of
    // 100 million bytes and a text twice as long.
    QTest::newRow("catalogue index on an expression")
        << "DROP INDEX idx_Meter_meterSerial; CREATE INDEX idx_Meter_meterSerial ON Meter (length(hex(zeroblob(1e8))))";
    // Two revisions of one meter with the same time stamp would be refused.
    QTest::newRow("UNIQUE catalogue index") << "DROP INDEX idx_Meter_meterSerial; "
                                               "CREATE UNIQUE INDEX idx_Meter_meterSerial ON Meter (meterSerial, insertedDateTime)";
    // Covers only rows with dirty set, though its name and columns look right.
    QTest::newRow("partial catalogue index") << "DROP INDEX idx_Site_siteName; "
                                                "CREATE INDEX idx_Site_siteName ON Site (siteName, insertedDateTime) WHERE dirty";
}
}

class tst_DatabaseReplacement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingOrEmptyFileBecomesTheSeed_data();
    void missingOrEmptyFileBecomesTheSeed();
    void latestFileIsCleanedEveryStart();
    void damagedFileIsArchivedNotLost_data();
    void damagedFileIsArchivedNotLost();
    void olderLatestFileGetsTheAddedColumns();
    void receivedDatabaseReplacesTheFile();
    void receivedBytesThatAreNoGoodDatabaseAreRefused_data();
    void receivedBytesThatAreNoGoodDatabaseAreRefused();
    void readDatabaseBinaryGivesTheFile();
    void receivedFileHoldingMoreThanTheSchemaIsRefused_data();
    void receivedFileHoldingMoreThanTheSchemaIsRefused();
    void liveFileHoldingCodeIsArchivedAtStart_data();
    void liveFileHoldingCodeIsArchivedAtStart();
    // Both ways of replacing a file run through the same list, so a definition added there is
    // tested for received and live files alike.
    void receivedFileRedefiningTheSchemaIsRefused_data() { hostileDefinitions(); }
    void receivedFileRedefiningTheSchemaIsRefused();
    void liveFileRedefiningTheSchemaIsArchivedAtStart_data() { hostileDefinitions(); }
    void liveFileRedefiningTheSchemaIsArchivedAtStart();
    void receivedFileDefiningTheSchemaAlikeIsTaken_data();
    void receivedFileDefiningTheSchemaAlikeIsTaken();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    QByteArray seedBytes() const;

    // Renewed for each test. Several tests compare the complete folder listing at the end, so
    // nothing of another test may be in it.
    QScopedPointer<QTemporaryDir> dir;
};

void tst_DatabaseReplacement::init()
{
    dir.reset(new QTemporaryDir);
}

QByteArray tst_DatabaseReplacement::seedBytes() const
{
    return DbTestFiles::readBytes(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"));
}

void tst_DatabaseReplacement::missingOrEmptyFileBecomesTheSeed_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::newRow("missing") << false;
    QTest::newRow("0 bytes") << true;
}

void tst_DatabaseReplacement::missingOrEmptyFileBecomesTheSeed()
{
    QFETCH(bool, emptyFile);
    // In the "missing" case the folder does not exist either, so the update has to create it along
    // with the file.
    const QString file = path(QStringLiteral("sub/Kevaru.db"));
    if (emptyFile) {
        QDir().mkpath(path(QStringLiteral("sub")));
        DbTestFiles::writeBytes(file, QByteArray());
    }
    DatabaseHandle db(file);
    QCOMPARE(db.updateToLatestSchema().errorCode, 0);
    QCOMPARE(db.getSchemaRev().toString(), QStringLiteral("4.1.10r"));
    QCOMPARE(db.getNumTableRecords(QStringLiteral("Meter")), 0);
    QCOMPARE(modeOf(file), DatabaseFile::mode);
    // Hidden files are listed as well, so a journal or temporary copy left beside the database
    // would show.
    QCOMPARE(QDir(path(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Kevaru.db"});
}

void tst_DatabaseReplacement::latestFileIsCleanedEveryStart()
{
    DatabaseHandle db(DbTestFiles::seedCopy(path(QStringLiteral("a.db"))));
    // Load points that are valid stay; an unknown one becomes ADV; a test
    // whose metrology row is gone is an orphan.
    QCOMPARE(db.querySqlite3(QStringLiteral(
                 "INSERT INTO WfgTarget (recordKey, insertedBy, insertedDateTime) VALUES (1, 'u', 'd');"
                 "INSERT INTO MetrologyResult (recordKey, insertedBy, insertedDateTime) VALUES (1, 'u', 'd');"
                 "INSERT INTO MeterTestResult (recordKey, meterSequenceResultKey, testType, tag, tolerance, "
                 "wfgTargetName, wfgTargetKey, metrologyResultKey, insertedBy, insertedDateTime) VALUES "
                 "(1, 0, 'MeterAccuracy', 't', 1, 'RFL', 1, 1, 'u', 'd'),"
                 "(2, 0, 'MeterAccuracy', 't', 1, 'RLL', 1, 1, 'u', 'd'),"
                 "(3, 0, 'MeterAccuracy', 't', 1, 'XYZ', 1, 1, 'u', 'd'),"
                 "(4, 0, 'MeterAccuracy', 't', 1, 'FL', 1, 99, 'u', 'd');"
                 "INSERT INTO CtRatio VALUES (77, 0, 400, 5, '0.3', 'B0.1', 1, 0.5)"))
                 .errorCode,
             0);
    QCOMPARE(db.updateToLatestSchema().errorCode, 0);
    // The subquery sorts by key, so the text follows the rows: 1 keeps RFL, 2 keeps RLL, 3 turns
    // from XYZ into ADV, and 4 is gone although FL was its load point.
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT group_concat(wfgTargetName) FROM "
                                                   "(SELECT wfgTargetName FROM MeterTestResult ORDER BY recordKey)")),
             QStringLiteral("RFL,RLL,ADV"));
    // Ratio rows are no part of the clean-up, even without their CT.
    QCOMPARE(db.getNumTableRecords(QStringLiteral("CtRatio")), 1);
}

void tst_DatabaseReplacement::damagedFileIsArchivedNotLost_data()
{
    QTest::addColumn<int>("scribbleAt");
    // The file begins with the text by which SQLite knows its own format.
    QTest::newRow("no database header") << 0;
    // Pages count from 1, so with pages of 4096 bytes the offset 12288 is the start of page 4. The
    // file header stays whole, so the damage shows only when the pages themselves are checked.
    QTest::newRow("broken table page") << 4096 * 3;
}

void tst_DatabaseReplacement::damagedFileIsArchivedNotLost()
{
    QFETCH(int, scribbleAt);
    const QString file = path(QStringLiteral("Kevaru.db"));
    {
        // The inner block destroys the handle before the bytes are read and written back, so no
        // open connection works on the file meanwhile.
        DatabaseHandle source(DbTestFiles::seedCopy(file));
        // The 500 rows are the mark of the old content: finding 0 of them at the end shows that
        // the seed has taken its place.
        source.querySqlite3(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                           "INSERT INTO LocationCodeLibrary SELECT i, 'code ' || i, 'u', 'd', 0 FROM n"));
    }
    QByteArray damaged = DbTestFiles::readBytes(file);
    // Replaces 64 bytes by 64 others, so the file keeps its length and nothing behind them moves.
    damaged.replace(scribbleAt, 64, QByteArray(64, '\x5a'));
    DbTestFiles::writeBytes(file, damaged);

    DatabaseHandle db(file);
    const ErrorCodeString result = db.updateToLatestSchema();
    // The code reports the lost content, not a failed start: the checks further down query the
    // same handle with success.
    QCOMPARE(result.errorCode, qint32(ERR_DB_INTEGRITY));
    QVERIFY(result.errorString.startsWith(QStringLiteral("Database was damaged and has been archived as ")));
    const QStringList archived = QDir(dir->path()).entryList({QStringLiteral("Kevaru.db.damaged-*")});
    QCOMPARE(archived.size(), 1);
    QVERIFY(result.errorString.contains(archived.first()));
    // Equal to the last byte, so neither the check nor an attempt to open the file has written to
    // it before it was moved.
    QCOMPARE(DbTestFiles::readBytes(path(archived.first())), damaged);
    QCOMPARE(db.getSchemaRev().toString(), QStringLiteral("4.1.10r"));
    QCOMPARE(db.getNumTableRecords(QStringLiteral("LocationCodeLibrary")), 0);
    // The next start finds a sound file and says nothing more.
    QCOMPARE(db.updateToLatestSchema().errorCode, 0);
}

void tst_DatabaseReplacement::olderLatestFileGetsTheAddedColumns()
{
    DatabaseHandle db(DbTestFiles::seedCopy(path(QStringLiteral("a.db"))));
    QStringList drops;
    // Takes the columns from the catalogue itself, so one added there later is covered without a
    // change here.
    for (const DbCatalogue::AddedColumn& added : DbCatalogue::addedColumns())
        drops << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(added.table, added.column);
    QCOMPARE(db.querySqlite3(drops.join(QLatin1Char(';'))).errorCode, 0);
    QVERIFY(!db.getColumnNames(QStringLiteral("EvseTestResult")).contains(QStringLiteral("powerFactor")));
    // Lacking added columns is no fault of the schema. If it were, such a file would be archived
    // with its data instead of being completed.
    QCOMPARE(db.verifySchema().errorCode, 0);
    QCOMPARE(db.updateToLatestSchema().errorCode, 0);
    DatabaseHandle seed(DbTestFiles::seedCopy(path(QStringLiteral("seed.db"))));
    // Compared with an untouched seed, so a column added with a different definition would be
    // noticed as well.
    QCOMPARE(DbTestFiles::schemaShape(db), DbTestFiles::schemaShape(seed));
}

void tst_DatabaseReplacement::receivedDatabaseReplacesTheFile()
{
    DatabaseHandle other(DbTestFiles::seedCopy(path(QStringLiteral("other.db"))));
    // Made before the test setup columns were added: they are added on the way in.
    QCOMPARE(other.querySqlite3(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (5, 'LC-5', 'u', 'd', 0);"
                                               "ALTER TABLE TestSetup DROP COLUMN xfrmTargetBurden"))
                 .errorCode,
             0);
    const QByteArray received = other.readDatabaseBinary();

    const QString file = DbTestFiles::seedCopy(path(QStringLiteral("live.db")));
    DatabaseHandle live(file);
    DatabaseHandle reader(file);
    // This query makes the reader open the old file. Without it the later check would prove
    // nothing about a handle that was already in use.
    QCOMPARE(DbTestFiles::value(reader, QStringLiteral("SELECT count(*) FROM LocationCodeLibrary")), QStringLiteral("0"));
    QCOMPARE(live.setDatabaseBinary(received).errorCode, 0);
    // A handle that had the old file open reads the new one from its next query on.
    QCOMPARE(DbTestFiles::value(reader, QStringLiteral("SELECT locationCode FROM LocationCodeLibrary")),
             QStringLiteral("LC-5"));
    QVERIFY(reader.getColumnNames(QStringLiteral("TestSetup")).contains(QStringLiteral("xfrmTargetBurden")));
    QCOMPARE(modeOf(file), DatabaseFile::mode);
    // Only the two databases remain, so the received bytes left no temporary file behind.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"live.db", "other.db"}));
}

void tst_DatabaseReplacement::receivedBytesThatAreNoGoodDatabaseAreRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    // 26 is SQLITE_NOTADB, the code for a file that is not in the database format. The bytes given
    // here are used as they are only where change is empty; otherwise the test builds its own.
    QTest::newRow("no database") << "" << QByteArray(8192, 'x') << int(ERR_DB_MODIFIER) + 26;
    // SQLite takes an empty file for an empty database, so the code is that of an unknown schema
    // and not of a bad format.
    QTest::newRow("nothing") << "" << QByteArray() << int(ERR_DB_UNKNOWN_SCHEMA);
    QTest::newRow("missing table") << "DROP TABLE Tag" << QByteArray() << int(ERR_DB_INTEGRITY);
    QTest::newRow("missing column") << "ALTER TABLE Meter DROP COLUMN meterNotes" << QByteArray()
                                    << int(ERR_DB_INTEGRITY);
    // Plain text order would place 4.1.9r after 4.1.10r, because 9 is greater than 1, and the
    // older schema would pass for a newer one.
    QTest::newRow("older schema") << "UPDATE Version SET schemaVersion = '4.1.9r'" << QByteArray()
                                  << int(ERR_DB_UNKNOWN_SCHEMA);
}

void tst_DatabaseReplacement::receivedBytesThatAreNoGoodDatabaseAreRefused()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    if (!change.isEmpty()) {
        DatabaseHandle source(DbTestFiles::seedCopy(path(QStringLiteral("source.db"))));
        QCOMPARE(source.querySqlite3(change).errorCode, 0);
        bytes = source.readDatabaseBinary();
        // The handle is still in scope here, so it is closed explicitly before its file is
        // removed. The file has to go because the listing at the end allows live.db alone.
        source.closeDB();
        QFile::remove(path(QStringLiteral("source.db")));
    }
    const QString file = DbTestFiles::seedCopy(path(QStringLiteral("live.db")));
    const QByteArray before = DbTestFiles::readBytes(file);
    DatabaseHandle live(file);
    QCOMPARE(live.setDatabaseBinary(bytes).errorCode, code);
    // A refusal must not touch the live file at all, so the bytes are compared and not merely the
    // tables.
    QCOMPARE(DbTestFiles::readBytes(file), before);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"live.db"});
}

void tst_DatabaseReplacement::readDatabaseBinaryGivesTheFile()
{
    const QString file = DbTestFiles::seedCopy(path(QStringLiteral("a.db")));
    DatabaseHandle db(file);
    QCOMPARE(db.readDatabaseBinary(), DbTestFiles::readBytes(file));
    DatabaseHandle none(path(QStringLiteral("none.db")));
    // A missing file gives empty bytes; no error code comes with them.
    QVERIFY(none.readDatabaseBinary().isEmpty());
}


void tst_DatabaseReplacement::receivedFileHoldingMoreThanTheSchemaIsRefused_data()
{
    QTest::addColumn<QString>("change");
    // An INSERT would report success while the row is already deleted again, so a save would be
    // lost unnoticed.
    QTest::newRow("trigger that undoes a save")
        << "CREATE TRIGGER gone AFTER INSERT ON Meter BEGIN DELETE FROM Meter WHERE recordKey = new.recordKey; END";
    // The view has the name and columns of the table, so a check by name would accept it, while
    // reading all its rows would not end. The table is renamed first because a view cannot take a
    // name in use.
    QTest::newRow("endless view in a table's place")
        << "ALTER TABLE Tag RENAME TO TagOld; CREATE VIEW Tag AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
           "SELECT i + 1 FROM n) SELECT i AS recordKey, '' AS tagName, '' AS insertedDateTime, '' AS insertedBy, "
           "0 AS dirty FROM n; DROP TABLE TagOld";
    // This and the next two do no harm to existing data, yet they are refused too: the rule is
    // that nothing beyond the schema is let in.
    QTest::newRow("view beside the tables") << "CREATE VIEW meters AS SELECT * FROM Meter";
    QTest::newRow("unknown table") << "CREATE TABLE Extra (a)";
    QTest::newRow("unknown index") << "CREATE INDEX idx_extra ON Meter (meterNotes)";
    // The name is in the catalogue but the index sits on another table, so an index must be
    // checked with its table.
    QTest::newRow("catalogue index on another table")
        << "DROP INDEX idx_MeterTestResult_meterSequenceResultKey; "
           "CREATE INDEX idx_MeterTestResult_meterSequenceResultKey ON Meter (meterNotes)";
    // The change runs through the handle, so its SQLite needs the rtree module; otherwise the test
    // already fails while preparing the file.
    QTest::newRow("virtual table") << "CREATE VIRTUAL TABLE box USING rtree(id, minX, maxX)";
}

void tst_DatabaseReplacement::receivedFileHoldingMoreThanTheSchemaIsRefused()
{
    QFETCH(QString, change);
    QByteArray bytes;
    {
        DatabaseHandle source(DbTestFiles::seedCopy(path(QStringLiteral("source.db"))));
        QCOMPARE(source.querySqlite3(change).errorCode, 0);
        bytes = source.readDatabaseBinary();
    }
    QFile::remove(path(QStringLiteral("source.db")));
    const QString file = DbTestFiles::seedCopy(path(QStringLiteral("live.db")));
    const QByteArray before = DbTestFiles::readBytes(file);
    DatabaseHandle live(file);
    const ErrorCodeString refused = live.setDatabaseBinary(bytes);
    QCOMPARE(refused.errorCode, qint32(ERR_DB_INTEGRITY));
    // The missing table in the earlier test returns the same code, so the message is needed to
    // tell that the surplus object was the reason.
    QVERIFY2(refused.errorString.contains(QStringLiteral("not part of the schema")), qPrintable(refused.errorString));
    QCOMPARE(DbTestFiles::readBytes(file), before);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"live.db"});
}

void tst_DatabaseReplacement::liveFileHoldingCodeIsArchivedAtStart_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("trigger") << "CREATE TRIGGER gone AFTER INSERT ON Meter BEGIN DELETE FROM Meter; END";
    QTest::newRow("view") << "CREATE VIEW meters AS SELECT * FROM Meter";
}

void tst_DatabaseReplacement::liveFileHoldingCodeIsArchivedAtStart()
{
    QFETCH(QString, change);
    const QString file = path(QStringLiteral("Kevaru.db"));
    {
        DatabaseHandle source(DbTestFiles::seedCopy(file));
        // The row is stored along with the object. Its absence afterwards shows that the file was
        // replaced and not just freed of its trigger or view.
        QCOMPARE(source.querySqlite3(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (5, 'LC-5', 'u', 'd', 0);")
                                     + change)
                     .errorCode,
                 0);
    }
    const QByteArray held = DbTestFiles::readBytes(file);
    DatabaseHandle db(file);
    const ErrorCodeString result = db.updateToLatestSchema();
    QCOMPARE(result.errorCode, qint32(ERR_DB_INTEGRITY));
    const QStringList archived = QDir(dir->path()).entryList({QStringLiteral("Kevaru.db.damaged-*")});
    QCOMPARE(archived.size(), 1);
    QCOMPARE(DbTestFiles::readBytes(path(archived.first())), held);
    // Asks the schema table directly, so the result does not depend on verifySchema(), which is
    // checked separately below.
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('view', 'trigger')")),
             QStringLiteral("0"));
    QCOMPARE(db.getNumTableRecords(QStringLiteral("LocationCodeLibrary")), 0);
    QCOMPARE(db.verifySchema().errorCode, 0);
}

void tst_DatabaseReplacement::receivedFileRedefiningTheSchemaIsRefused()
{
    QFETCH(QString, change);
    const QString source = path(QStringLiteral("source.db"));
    // An empty text means that the shell made the change. Without this check a change that failed
    // would leave a plain seed, and its acceptance would look like a fault of the check.
    const QString shell = shellChanged(source, change);
    QVERIFY2(shell.isEmpty(), qPrintable(shell));
    const QByteArray bytes = DbTestFiles::readBytes(source);
    QFile::remove(source);

    const QString file = DbTestFiles::seedCopy(path(QStringLiteral("live.db")));
    const QByteArray before = DbTestFiles::readBytes(file);
    DatabaseHandle live(file);
    const ErrorCodeString refused = live.setDatabaseBinary(bytes);
    QCOMPARE(refused.errorCode, qint32(ERR_DB_INTEGRITY));
    // A longer message than the one for surplus objects. It shows that the comparison of
    // definitions refused the file, though the object names are all known.
    QVERIFY2(refused.errorString.contains(QStringLiteral("definition that is not part of the schema")),
             qPrintable(refused.errorString));
    QCOMPARE(DbTestFiles::readBytes(file), before);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"live.db"});
}

// A file received before the check was whole kept its definitions: the next
// start moves it aside and goes on with the seed.
void tst_DatabaseReplacement::liveFileRedefiningTheSchemaIsArchivedAtStart()
{
    QFETCH(QString, change);
    const QString file = path(QStringLiteral("Kevaru.db"));
    const QString shell =
        shellChanged(file, QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (5, 'LC-5', 'u', 'd', 0); ") + change);
    QVERIFY2(shell.isEmpty(), qPrintable(shell));
    const QByteArray held = DbTestFiles::readBytes(file);

    DatabaseHandle db(file);
    const ErrorCodeString result = db.updateToLatestSchema();
    QCOMPARE(result.errorCode, qint32(ERR_DB_INTEGRITY));
    QVERIFY2(result.errorString.startsWith(QStringLiteral("Database was damaged and has been archived as ")),
             qPrintable(result.errorString));
    const QStringList archived = QDir(dir->path()).entryList({QStringLiteral("Kevaru.db.damaged-*")});
    QCOMPARE(archived.size(), 1);
    QCOMPARE(DbTestFiles::readBytes(path(archived.first())), held);
    QCOMPARE(db.getNumTableRecords(QStringLiteral("LocationCodeLibrary")), 0);
    QCOMPARE(db.verifySchema().errorCode, 0);
    // The second start finds the seed in place and reports nothing, so a file is archived once and
    // not at each start.
    QCOMPARE(db.updateToLatestSchema().errorCode, 0);
}

void tst_DatabaseReplacement::receivedFileDefiningTheSchemaAlikeIsTaken_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("other spacing, case, quotes and comments")
        << redefine("Tag", "CREATE TABLE Tag (\n    recordKey INTEGER NOT NULL PRIMARY KEY,\n    tagName TEXT",
                    "create table \"TAG\"( -- tags\n [recordKey]  integer NOT null primary KEY, `tagName`/**/text");
    // A lacking index is tolerated, unlike a surplus one or one that is defined differently.
    QTest::newRow("no index yet")
        << "DROP INDEX idx_Meter_meterSerial; DROP INDEX idx_MeterTestResult_meterSequenceResultKey";
    // ALTER TABLE appends the column's text to the stored definition as it was typed, here with
    // quotes, so the wording differs from the seed while the column is the same.
    QTest::newRow("added column appended again by ALTER TABLE")
        << "ALTER TABLE TestSetup DROP COLUMN xfrmTargetBurden; ALTER TABLE TestSetup ADD COLUMN \"xfrmTargetBurden\" TEXT";
}

void tst_DatabaseReplacement::receivedFileDefiningTheSchemaAlikeIsTaken()
{
    QFETCH(QString, change);
    const QString source = path(QStringLiteral("source.db"));
    const QString shell = shellChanged(source, QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (5, 'LC-5', 'u', "
                                                              "'d', 0); ")
                                                   + change);
    QVERIFY2(shell.isEmpty(), qPrintable(shell));
    const QByteArray bytes = DbTestFiles::readBytes(source);

    const QString file = DbTestFiles::seedCopy(path(QStringLiteral("live.db")));
    DatabaseHandle live(file);
    const ErrorCodeString taken = live.setDatabaseBinary(bytes);
    QVERIFY2(taken.errorCode == 0, qPrintable(taken.toString()));
    // The live file started as a plain seed, so the one row can only come from the received file.
    QCOMPARE(live.getNumTableRecords(QStringLiteral("LocationCodeLibrary")), 1);
    // The check at start must agree with the one on receipt. If it were stricter, the file just
    // accepted would be archived at the next start and its row would be gone.
    QCOMPARE(live.updateToLatestSchema().errorCode, 0);
    QCOMPARE(live.getNumTableRecords(QStringLiteral("LocationCodeLibrary")), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_DatabaseReplacement)
#include "tst_DatabaseReplacement.moc"
