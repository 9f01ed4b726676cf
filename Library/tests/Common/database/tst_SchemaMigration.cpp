/*
 * Checks that database files of older schema versions are brought up to date by a chain of SQL
 * scripts, each leading from one version to the next. The setup walks one file along the whole
 * chain and keeps a copy and a schema description at every version. Later tests copy one of these
 * snapshots into a fresh directory, alter or relabel it where needed, run the update and compare
 * version, shape, rows or raw bytes. The remaining tests cover targets that no step reaches, steps
 * that fail, and files with no schema at all.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DbScriptChain.h"

#include "helpers/DbTestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The starting version in a script name has no release letter. Adding 'r' makes it equal to the
// versions that the snapshots are stored under.
Version fromVersion(const QString& script)
{
    // "UpdateFrom_4.1.2_to_4.1.3r.sql" starts at 4.1.2r.
    const QString from = script.section(QLatin1Char('_'), 1, 1);
    return Version(from + QLatin1Char('r'));
}
}

class tst_SchemaMigration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void scriptNamesMatchVersionsExactly_data();
    void scriptNamesMatchVersionsExactly();
    void eachOlderVersionReachesTheSeedSchema_data();
    void eachOlderVersionReachesTheSeedSchema();
    void rowsAreCarriedAcrossSteps_data();
    void rowsAreCarriedAcrossSteps();
    void unknownVersionLeavesTheFileUntouched_data();
    void unknownVersionLeavesTheFileUntouched();
    void targetBetweenStepsIsNotPassed();
    void olderTargetBuildsThatSchema();
    void stepFailingHalfWayKeepsThePreviousVersion();
    void stepThatKeepsItsVersionStops();
    void versionOfFilesWithoutVersionTable();

private:
    // Gives a test its own writable copy of a snapshot, so that the snapshot can serve many tests.
    QString copyOf(const Version& version, const QString& name) const;

    QTemporaryDir snapshots;
    // Snapshot paths by version text such as "4.1.2r". Filled once in initTestCase and only read
    // afterwards, as are the two shape members below.
    QMap<QString, QString> atVersion;
    QMap<QString, QMap<QString, QStringList>> shapeAt;
    QMap<QString, QStringList> seedShape;
    QScopedPointer<QTemporaryDir> dir;
};

void tst_SchemaMigration::initTestCase()
{
    // One file walked up the chain, copied at every version it passes, with
    // the shape it has there.
    const QString path = snapshots.filePath(QStringLiteral("walk.db"));
    DatabaseHandle db(path);
    // The file does not exist yet, so this builds the oldest schema from nothing, the start of the
    // walk.
    QCOMPARE(db.updateToSchemaVersion(Version(1, 1, 0, 'r')).errorCode, 0);
    const QStringList names = DbScriptChain::scriptNames(DatabaseHandle::buildSqlScriptsPath);
    for (;;) {
        const Version version = db.getSchemaRev();
        shapeAt.insert(version.toString(), DbTestFiles::schemaShape(db));
        // The handle is closed before the copy so that the snapshot is taken from a file at rest.
        // The update further down uses the same handle again.
        db.closeDB();
        const QString copy = snapshots.filePath(version.toString() + QStringLiteral(".db"));
        // QFile::copy refuses to overwrite, so a step that left the version unchanged would fail
        // here instead of looping for ever.
        QVERIFY(QFile::copy(path, copy));
        atVersion.insert(version.toString(), copy);
        // An empty name means that no script starts at this version: the end of the chain, and the
        // only regular way out of the loop.
        const QString step = DbScriptChain::stepFrom(names, version);
        if (step.isEmpty())
            break;
        QCOMPARE(db.updateToSchemaVersion(DbScriptChain::target(step)).errorCode, 0);
    }
    // 1.1.0r and the 29 versions that the chain reaches from it.
    QCOMPARE(atVersion.size(), 30);
    QVERIFY(atVersion.contains(QStringLiteral("4.1.10r")));
    // The seed database is the independent reference: the walk shows what the scripts build, the
    // seed what they should end up with.
    DatabaseHandle seed(DbTestFiles::seedCopy(snapshots.filePath(QStringLiteral("seed.db"))));
    seedShape = DbTestFiles::schemaShape(seed);
}

void tst_SchemaMigration::init()
{
    // Runs before each test function and each data row, so names such as "old.db" can be used
    // again without meeting an earlier file. The previous directory is deleted with its
    // QTemporaryDir.
    dir.reset(new QTemporaryDir);
}

QString tst_SchemaMigration::copyOf(const Version& version, const QString& name) const
{
    const QString path = dir->filePath(name);
    QFile::copy(atVersion.value(version.toString()), path);
    // QFile::copy also carries over the permissions of the source. Owner read and write are set so
    // that the update can change the copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void tst_SchemaMigration::scriptNamesMatchVersionsExactly_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("step");
    const QStringList names{QStringLiteral("UpdateFrom_4.1.10_to_4.1.11r.sql"),
                            QStringLiteral("UpdateFrom_4.1.1_to_4.1.2r.sql"),
                            QStringLiteral("UpdateFrom_1.1.0_to_1.1.1.sql")};
    // The list holds only the 4.1.10 script. A lookup by plain prefix would take it for 4.1.1, so
    // the expected answer is empty.
    QTest::newRow("4.1.1 not 4.1.10") << QStringList(names.mid(0, 1)) << "4.1.1r" << "";
    QTest::newRow("4.1.1") << names << "4.1.1r" << "UpdateFrom_4.1.1_to_4.1.2r.sql";
    // The release letter plays no part in finding a step: 4.1.10A finds the script that starts at
    // 4.1.10.
    QTest::newRow("4.1.10") << names << "4.1.10A" << "UpdateFrom_4.1.10_to_4.1.11r.sql";
    QTest::newRow("old style") << names << "1.1.0r" << "UpdateFrom_1.1.0_to_1.1.1.sql";
    QTest::newRow("none") << names << "2.5.0r" << "";
}

void tst_SchemaMigration::scriptNamesMatchVersionsExactly()
{
    QFETCH(QStringList, names);
    QFETCH(QString, version);
    QFETCH(QString, step);
    QCOMPARE(DbScriptChain::stepFrom(names, Version(version)), step);
    // A step must lead upwards, otherwise following the chain might never end. This also covers
    // the old style name, whose target has no letter.
    if (!step.isEmpty())
        QVERIFY(DbScriptChain::target(step) > Version(version));
}

// Every version reaches the seed schema: the oldest, and the files that are
// not on the walk, are updated to the latest schema at once; every other
// version takes its one step and must then be, shape for shape, the file the
// walk had at the next version, from which the rest of the way is the oldest's.
void tst_SchemaMigration::eachOlderVersionReachesTheSeedSchema_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("setVersion");
    QTest::addColumn<QString>("next"); // the walk's next version; empty: all the way at once
    for (const QString& script : DbScriptChain::scriptNames(DatabaseHandle::buildSqlScriptsPath)) {
        // The list may also hold scripts that are not steps, and those have no starting version to
        // read.
        if (!script.startsWith(QLatin1String("UpdateFrom_")))
            continue;
        const Version from = fromVersion(script);
        // 4.0.0 lies off the chain: a 4.0.1r file relabelled stands in for it.
        if (from == Version(4, 0, 0, 'r'))
            QTest::newRow(qPrintable(script)) << "4.0.1r" << "UPDATE Version SET schemaVersion = '4.0.0r'" << "";
        else if (from == Version(1, 1, 0, 'r'))
            QTest::newRow(qPrintable(script)) << from.toString() << "" << "";
        else
            QTest::newRow(qPrintable(script)) << from.toString() << "" << DbScriptChain::target(script).toString();
    }
    // Private releases differ from the public one by their letter, and 4.1.3A also lacks a column.
    // Both must still end at exactly the seed's shape, so the update has to cope with the column
    // being present or absent.
    QTest::newRow("private release 4.1.3A")
        << "4.1.3r" << "ALTER TABLE Meter DROP COLUMN meterFunctionalityCode; UPDATE Version SET schemaVersion = '4.1.3A'"
        << "";
    QTest::newRow("private release 4.1.3B") << "4.1.3r" << "UPDATE Version SET schemaVersion = '4.1.3B'" << "";
}

void tst_SchemaMigration::eachOlderVersionReachesTheSeedSchema()
{
    QFETCH(QString, from);
    QFETCH(QString, setVersion);
    QFETCH(QString, next);
    QVERIFY(atVersion.contains(from));
    DatabaseHandle db(copyOf(Version(from), QStringLiteral("old.db")));
    // Relabelling goes straight to the version table, so the update finds a file that claims a
    // version the walk never produced.
    if (!setVersion.isEmpty())
        QCOMPARE(db.querySqlite3(setVersion).errorCode, 0);
    // One step is enough here. A 4.1.2r file taken to 4.1.3r must match the walk's shape at
    // 4.1.3r, and the walk itself covers everything after that.
    if (!next.isEmpty()) {
        QVERIFY(shapeAt.contains(next));
        QCOMPARE(db.updateToSchemaVersion(Version(next)).errorCode, 0);
        QCOMPARE(db.getSchemaRev().toString(), next);
        QCOMPARE(DbTestFiles::schemaShape(db), shapeAt.value(next));
        return;
    }
    QCOMPARE(db.updateToLatestSchema().errorCode, 0);
    QCOMPARE(db.getSchemaRev().toString(), QStringLiteral("4.1.10r"));
    QCOMPARE(db.getSchemaName(), QStringLiteral("Pazzik"));
    QCOMPARE(DbTestFiles::schemaShape(db), seedShape);
}

void tst_SchemaMigration::rowsAreCarriedAcrossSteps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // Key 7 survives the move from Meters to Meter. FormID 7 is resolved to form 12 with base S,
    // and the multiplier, absent from the old row, comes out as 1.
    QTest::newRow("meter of schema 1.1.0")
        << "1.1.0r" << "INSERT INTO Meters (MeterID, SerialNumber, FormID, Kh, Kt) VALUES (7, 'M-7', 7, 1.8, 0.3)"
        << "SELECT meterSerial || ' ' || meterForm || meterBase || ' ' || multiplier FROM Meter WHERE recordKey = 7"
        << "M-7 12S 1";
    // The site name and the serials of meter and CT are expected in the station row itself, while
    // the ratio is joined through ctKeyA. The integers 400 and 5 come back as 400.0 and 5.0.
    QTest::newRow("meter site of 3.0.0 becomes a station")
        << "3.0.0r"
        << "INSERT INTO Sites (SiteID, SiteName, CustomerID) VALUES (3, 'North', NULL);"
           "INSERT INTO Meters (MeterID, SerialNumber) VALUES (7, 'M-7');"
           "INSERT INTO Cts (CtID, SerialNumber, PriNoml, SecNoml) VALUES (4, 'CT-4', 400, 5);"
           "INSERT INTO MeterSites (MeterSiteID, MeterSiteName, SiteID, MeterID, CtID1, ServiceName) "
           "VALUES (9, 'Station 9', 3, 7, 4, '4-Wire Wye')"
        << "SELECT s.meterStationId || ' ' || s.siteName || ' ' || s.meterSerial || ' ' || s.ctSerialA || ' ' || "
           "r.priNoml || ':' || r.secNoml FROM MeterStation AS s JOIN CtRatio AS r ON r.ctKey = s.ctKeyA"
        << "Station 9 North M-7 CT-4 400.0:5.0";
    // Both sequences have id 1 in their old tables, so they need different keys once they share
    // one table. If they did not, the burden setup would join to both. IFNULL keeps Bench in the
    // output, because joining text with NULL gives NULL and group_concat skips it.
    QTest::newRow("sequences of three devices stay apart")
        << "3.0.0r"
        << "INSERT INTO PzSequences (SequenceID, SequenceName) VALUES (1, 'Bench');"
           "INSERT INTO KvSequences (SequenceID, SequenceName, ServiceName) VALUES (1, 'Field', 'Wye');"
           "INSERT INTO KvCtBurdenSetups (SetupID, SequenceID, SetupIndex, BurdenWithRatio) VALUES (1, 1, 0, 1)"
        << "SELECT group_concat(q.sequenceName || '/' || q.deviceType || '/' || IFNULL(t.testType, '-'), ';') "
           "FROM Sequence AS q LEFT JOIN TestSetup AS t ON t.sequenceKey = q.recordKey"
        << "Bench/PazzikThreePhase/-;Field/FEXO. 19/CtRatioAndBurden";
    // Tests 200 and 201 belong to the same CT and the same sequence result, so they are gathered
    // under one new CT result. It has key 200, equal to that of the first test, and the id
    // R-100-CT-CT-4, made of the old result id, "-CT-" and the serial CT-4. The count of 2 shows
    // that both tests point to it.
    QTest::newRow("CT tests of 4.0.1r get a CT sequence result")
        << "4.0.1r"
        << "INSERT INTO Ct (recordKey, ctSerial, ctPriNoml, ctSecNoml, insertedBy, insertedDateTime) "
           "VALUES (4, 'CT-4', 400, 5, 'u', 'd');"
           "INSERT INTO Site (recordKey, siteName, insertedBy, insertedDateTime) VALUES (3, 'North', 'u', 'd');"
           "INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, meterTA, "
           "meterAccuracyClass, insertedBy, insertedDateTime) VALUES (7, 'M-7', 12, 'S', 1, 1, 200, 30, 0.2, 'u', 'd');"
           "INSERT INTO MeterSite (recordKey, meterSiteId, siteKey, meterKey, ctKey1, meterSiteService, insertedBy, "
           "insertedDateTime) VALUES (9, 'Station 9', 3, 7, 4, 'Wye', 'u', 'd');"
           "INSERT INTO MeterSiteSequenceResult (recordKey, sequenceResultId, meterSiteKey, service, sequenceName, "
           "deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, insertedBy, "
           "insertedDateTime) VALUES (100, 'R-100', 9, 'Wye', 'S', 'D', 'M', '1', 'd', 'u', 's', 'e', 'u', 'd');"
           "INSERT INTO CtTestResult (recordKey, meterSiteSequenceResultKey, ctKey, testIndex, testType, insertedBy, "
           "insertedDateTime) VALUES (200, 100, 4, 0, 'CtRatio', 'u', 'd'), (201, 100, 4, 1, 'CtBurden', 'u', 'd')"
        << "SELECT r.ctSequenceResultKeyA || ' ' || r.ctSequenceResultIdA || ' ' || "
           "(SELECT count(*) FROM CtTestResult AS t WHERE t.ctSequenceResultKey = r.ctSequenceResultKeyA) "
           "FROM MeterStationSequenceResult AS r"
        << "200 R-100-CT-CT-4 2";
    // The old row has no nameplate ratio and its sequence result key is 0, so the expected 0:5
    // cannot come from a linked CT.
    QTest::newRow("nameplate ratio of older CT tests")
        << "4.1.2r"
        << "INSERT INTO CtTestResult (recordKey, ctSequenceResultKey, testType, insertedBy, insertedDateTime) "
           "VALUES (1, 0, 'CtRatio', 'u', 'd')"
        << "SELECT nameplateRatioPrimary || ':' || nameplateRatioSecondary FROM CtTestResult" << "0:5";
    // The named type Maintenance is turned into the number 2.0.
    QTest::newRow("tolerance types become tolerances")
        << "4.1.6r"
        << "INSERT INTO TestSetup (recordKey, sequenceKey, testType, evseToleranceType, insertedBy, insertedDateTime) "
           "VALUES (1, 0, 'EvseSimulation', 'Maintenance', 'u', 'd')"
        << "SELECT evseTolerance FROM TestSetup" << "2.0";
}

void tst_SchemaMigration::rowsAreCarriedAcrossSteps()
{
    QFETCH(QString, from);
    QFETCH(QString, rows);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    DatabaseHandle db(copyOf(Version(from), QStringLiteral("old.db")));
    // The rows go in while the file still has its old schema, so they use the table and column
    // names of that version.
    QCOMPARE(db.querySqlite3(rows).errorCode, 0);
    QCOMPARE(db.updateToSchemaVersion(DatabaseHandle::latestSchemaVersion).errorCode, 0);
    // Each check query yields a single value, compared as text. That is why several columns are
    // joined into one string.
    QCOMPARE(DbTestFiles::value(db, check), expected);
}

void tst_SchemaMigration::unknownVersionLeavesTheFileUntouched_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("relabel");
    // The older schemas keep their version in table Versions, the later ones in Version, so the
    // relabelling differs.
    QTest::newRow("1.1.7") << "1.1.6r" << "UPDATE Versions SET schemaVersion = '1.1.7'";
    QTest::newRow("2.5.0") << "2.2.0r" << "UPDATE Versions SET schemaVersion = '2.5.0'";
    // It has the numbers of the latest schema but another letter, and is refused rather than taken
    // as up to date.
    QTest::newRow("4.1.10A") << "4.1.10r" << "UPDATE Version SET schemaVersion = '4.1.10A'";
}

void tst_SchemaMigration::unknownVersionLeavesTheFileUntouched()
{
    QFETCH(QString, from);
    QFETCH(QString, relabel);
    const QString path = copyOf(Version(from), QStringLiteral("odd.db"));
    {
        // The relabelling handle lives in its own scope, so it is gone before the reference bytes
        // are read.
        DatabaseHandle db(path);
        QCOMPARE(db.querySqlite3(relabel).errorCode, 0);
    }
    const QByteArray before = DbTestFiles::readBytes(path);
    DatabaseHandle db(path);
    const ErrorCodeString result = db.updateToLatestSchema();
    QCOMPARE(result.errorCode, qint32(ERR_DB_UNKNOWN_SCHEMA));
    QCOMPARE(result.errorString, QStringLiteral("Unknown schema. Can't update"));
    // Closing first means the comparison sees the file as the update left it. Equal bytes prove
    // that not even a rewrite with the same content layout took place.
    db.closeDB();
    QCOMPARE(DbTestFiles::readBytes(path), before);
}

void tst_SchemaMigration::targetBetweenStepsIsNotPassed()
{
    DatabaseHandle db(dir->filePath(QStringLiteral("new.db")));
    // No step ends at 1.1.7r, and the next one after 1.1.6r would overshoot it. The update reports
    // an error but keeps the steps already made, so the file stays at 1.1.6r.
    QCOMPARE(db.updateToSchemaVersion(Version(1, 1, 7, 'r')).errorCode, qint32(ERR_DB_UNKNOWN_SCHEMA));
    QCOMPARE(db.getSchemaRev(), Version(1, 1, 6, 'r'));
}

void tst_SchemaMigration::olderTargetBuildsThatSchema()
{
    DatabaseHandle db(dir->filePath(QStringLiteral("new.db")));
    QCOMPARE(db.updateToSchemaVersion(Version(1, 2, 2, 'r')).errorCode, 0);
    // The stored text has no release letter, although such a version is read back with 'r'.
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT schemaVersion FROM Versions")), QStringLiteral("1.2.2"));
    QVERIFY(db.getAllTableNames().contains(QStringLiteral("Masters")));
    // An empty column list shows that Meter, a table of later schemas, has not been created.
    QVERIFY(db.getColumnNames(QStringLiteral("Meter")).isEmpty());
    // A file at or above the target is left as it is.
    const QByteArray before = DbTestFiles::readBytes(db.getDbPath());
    QCOMPARE(db.updateToSchemaVersion(Version(1, 1, 0, 'r')).errorCode, 0);
    QCOMPARE(DbTestFiles::readBytes(db.getDbPath()), before);
}

void tst_SchemaMigration::stepFailingHalfWayKeepsThePreviousVersion()
{
    DatabaseHandle db(copyOf(Version(4, 1, 8, 'r'), QStringLiteral("half.db")));
    // The step creates Tag, then fails on ItemTag.
    db.querySqlite3(QStringLiteral("CREATE TABLE ItemTag (x INTEGER)"));
    const ErrorCodeString result = db.updateToSchemaVersion(DatabaseHandle::latestSchemaVersion);
    // SQLite's general error code is 1, and the handle reports it shifted by ERR_DB_MODIFIER.
    QCOMPARE(result.errorCode, qint32(ERR_DB_MODIFIER + 1));
    QCOMPARE(result.errorString, QStringLiteral("table ItemTag already exists"));
    QCOMPARE(db.getSchemaRev(), Version(4, 1, 8, 'r'));
    // Tag was created before the failure, so its absence shows that the whole step was rolled back
    // and not just the failing statement.
    QVERIFY(!db.getAllTableNames().contains(QStringLiteral("Tag")));
}

void tst_SchemaMigration::stepThatKeepsItsVersionStops()
{
    DatabaseHandle db(copyOf(Version(1, 1, 0, 'r'), QStringLiteral("stuck.db")));
    // Whatever a step writes, the version row falls back to 1.1.0.
    db.querySqlite3(QStringLiteral("CREATE TRIGGER stuck AFTER INSERT ON Versions BEGIN "
                                   "UPDATE Versions SET schemaVersion = '1.1.0'; END"));
    const ErrorCodeString result = db.updateToSchemaVersion(DatabaseHandle::latestSchemaVersion);
    // The version is read again after a step and compared with the target in the script name.
    // Without that check the same step would be chosen again and again.
    QCOMPARE(result.errorCode, qint32(ERR_DB_UNKNOWN_SCHEMA));
    QCOMPARE(result.errorString,
             QStringLiteral("UpdateFrom_1.1.0_to_1.1.1.sql left the schema at 1.1.0r instead of 1.1.1r"));
    QCOMPARE(db.getSchemaRev(), Version(1, 1, 0, 'r'));
    QCOMPARE(DbTestFiles::value(db, QStringLiteral("SELECT count(*) FROM pragma_table_info('Masters') "
                                                   "WHERE name = 'SynthTyp'")),
             QStringLiteral("1"));
}

void tst_SchemaMigration::versionOfFilesWithoutVersionTable()
{
    // SQLite accepts a file of zero bytes as an empty database. It yields a default Version and an
    // empty name instead of an error.
    DbTestFiles::writeBytes(dir->filePath(QStringLiteral("bare.db")), QByteArray());
    DatabaseHandle bare(dir->filePath(QStringLiteral("bare.db")));
    QCOMPARE(bare.getSchemaRev(), Version());
    QCOMPARE(bare.getSchemaName(), QString());
    DatabaseHandle old(copyOf(Version(3, 0, 0, 'r'), QStringLiteral("old.db")));
    QCOMPARE(old.getSchemaRev(), Version(3, 0, 0, 'r'));
}

ORVANE_TEST_GUILESS_MAIN(tst_SchemaMigration)
#include "tst_SchemaMigration.moc"
