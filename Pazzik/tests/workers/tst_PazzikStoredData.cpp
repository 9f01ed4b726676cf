/*
 * Tests what a unit keeps on storage, from pure conversions up to a full start on prepared files.
 * boardPartNumbers and socketOrder call their static functions directly; the remaining tests lay
 * out files under a PazzikCoreRig's root, start the core and then examine files, database version,
 * answers or recorded commands. Preparation has to come before rig.start, because take-over,
 * archiving and migration happen during the start. The external tools sqlite3 and cmp build and
 * compare files, so those checks do not lean on the code under test.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"
#include "workers/BoardPartNumber.h"
#include "workers/OldInstallImport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {
// Paths as the unit sees them. rig.root.path() turns them into real paths below the rig's root,
// which is needed wherever QDir, QFile or an external tool is used.
const QString liveDatabase = QStringLiteral("/home/root/Pazzik/Pazzik.db");
const QString logs = QStringLiteral("/home/root/Pazzik/logs");

// The sqlite3 shell runs the statements on the file.
bool sqliteShell(const QString& file, const QString& statements)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file, statements});
    // The order of the conditions matters: exit status and code mean something only once the
    // process has finished. A shell that is absent or takes over 30 seconds counts as a failure,
    // like an SQL error.
    const bool ran = shell.waitForFinished(30000) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
    if (!ran)
        qWarning().noquote() << shell.readAllStandardError();
    return ran;
}

// The columns the old generation read, added where its schema lacks them.
QString missingColumns(const QString& file, const QString& table, const QStringList& columns)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT name FROM pragma_table_info('%1');").arg(table)});
    shell.waitForFinished(30000);
    const QStringList present = QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QString statements;
    for (const QString& column : columns) {
        // SQLite column names ignore case, so a column present in another spelling must count as
        // present; adding it again would fail as a duplicate.
        if (!present.contains(column, Qt::CaseInsensitive))
            statements += QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT;").arg(table, column);
    }
    return statements;
}

// Byte for byte, as the system's cmp compares.
bool sameBytes(const QString& a, const QString& b)
{
    // cmp exits with 0 only for equal files. A difference, an unreadable file or a cmp that cannot
    // be started gives another value, so each of these reads as not equal.
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

// Returns bare file names, so callers put the folder in front again. A folder that does not exist
// gives an empty list.
QStringList archives(const PazzikCoreRig& rig)
{
    return QDir(rig.root.path(logs)).entryList({QStringLiteral("archiveDb-*.db")}, QDir::Files);
}
}

// What the unit keeps on storage: the old generation's installation taken
// over, the database archived before it changes, its copy onto a USB drive,
// and the drive's unmount.
class tst_PazzikStoredData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boardPartNumbers_data();
    void boardPartNumbers();
    void socketOrder_data();
    void socketOrder();
    void oldInstallationTakenOver();
    void damagedDatabaseArchivedBeforeItIsReplaced();
    void backup_data();
    void backup();
    void unmount_data();
    void unmount();
};

// Runs before the other test functions, and a QSKIP here skips the whole class, including the
// tests that do not use sqlite3.
void tst_PazzikStoredData::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("needs the sqlite3 shell");
}

void tst_PazzikStoredData::boardPartNumbers_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("partNumber");
    // The letter gets a zero in front and the digit is padded to two places, so "A1" becomes the
    // group "0A01". The next row shows that a revision already in that form is taken as it is.
    QTest::newRow("a letter and a digit") << "A1" << "846-0027-0001-0A01";
    QTest::newRow("already padded") << "0B12" << "846-0027-0001-0B12";
    QTest::newRow("three digits make no part number") << "X123" << "";
    QTest::newRow("no letter first") << "12" << "";
}

void tst_PazzikStoredData::boardPartNumbers()
{
    QFETCH(QString, revision);
    QFETCH(QString, partNumber);
    QCOMPARE(BoardPartNumber::fromRevision(BoardPartNumber::ludran2MainBoard, revision).toString(), partNumber);
}

void tst_PazzikStoredData::socketOrder_data()
{
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("rows 0, 1, 2") << QVector<int>{0, 1, 2} << QStringList{"M", "S1", "S2"};
    QTest::newRow("rows 1, 0, 2") << QVector<int>{1, 0, 2} << QStringList{"S1", "S2", "M"};
    QTest::newRow("row -1 counts as row 2") << QVector<int>{-1, 0, 1} << QStringList{"S1", "S2", "M"};
}

void tst_PazzikStoredData::socketOrder()
{
    QFETCH(QVector<int>, rows);
    QFETCH(QStringList, order);
    // The three row numbers belong to M, S1 and S2 in that order, so a test row named "rows 1, 0,
    // 2" puts M in row 1 and S1 in row 0.
    QCOMPARE(OldInstallImport::socketSerials({{"M", rows[0]}, {"S1", rows[1]}, {"S2", rows[2]}}), order);
}

// An installation of the previous generation made with the sqlite3 shell:
// its configuration taken over (sockets in their rows' order, the main
// board's number from its revision), its database copied in and archived
// once before the migration, its folder gone.
void tst_PazzikStoredData::oldInstallationTakenOver()
{
    // Unlike the other rig tests of this class, this one does not call rig.seed(): what the start
    // finds is the old installation built below.
    PazzikCoreRig rig;
    const QString old = rig.root.path("/home/root/config/Pazzik.db");
    QDir().mkpath(QFileInfo(old).absolutePath());
    {
        // Creates the old database at schema 1.2.2r. It is closed and the handle destroyed before
        // the sqlite3 shell opens the same file and before the file is copied.
        DatabaseHandle migrated(old);
        QCOMPARE(int(migrated.updateToSchemaVersion(Version(1, 2, 2, 'r')).errorCode), 0);
        migrated.closeDB();
    }
    const QString columns =
        missingColumns(old, "Masters",
                       {"standardSerial", "standardRev", "standardBoard", "disconnectCapable", "synthType",
                        "masterSocketSerialNum", "masterSocketRow", "slaveSocket1SerialNum", "slaveSocket1Row",
                        "slaveSocket2SerialNum", "slaveSocket2Row"})
        + missingColumns(old, "Systems", {"sysProduct", "sysSerialNumber", "sysHardwareRev"});
    // The statements run in order: the added columns must exist before the INSERT names them, and
    // the DELETEs leave exactly one row in each table for the take-over to read.
    QVERIFY(sqliteShell(old, columns + "DELETE FROM Masters; DELETE FROM Systems;"
                             "INSERT INTO Masters (standardSerial, standardRev, standardBoard, disconnectCapable, synthType,"
                             " masterSocketSerialNum, masterSocketRow, slaveSocket1SerialNum, slaveSocket1Row,"
                             " slaveSocket2SerialNum, slaveSocket2Row)"
                             " VALUES ('30001-01-2020', 'A1', 'Ludran2', '1', '3', 'M', '1', 'S1', '0', 'S2', '2');"
                             "INSERT INTO Systems (sysProduct, sysSerialNumber, sysHardwareRev)"
                             " VALUES ('Pazzik', 'OLD-1', 'B');"));
    // metrologyFlipCurrent is the number 1 here and must arrive as a JSON boolean in the new
    // configuration, since toBool() on a number would give false.
    rig.root.writeFile("/home/root/config/Capabilities.json", R"({"maxSynVoltage": 300, "metrologyFlipCurrent": 1})");
    // Taken after the last change and before the start, and kept outside the config folder, which
    // the start removes. It is the reference for the archive comparison further down.
    const QString oldCopy = rig.root.path("/old.db");
    QVERIFY(QFile::copy(old, oldCopy));
    // The old folder's clean-up removes a link found there, never what it points to.
    rig.root.writeFile("/home/root/keep/notes.txt", "kept");
    QVERIFY(QFile::link(rig.root.path("/home/root/keep"), rig.root.path("/home/root/config/linked")));

    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    // Repeated slashes mean the same path as single ones on Unix, so this is
    // /home/root/Pazzik/config.json.
    const QJsonObject config = QJsonDocument::fromJson(rig.root.readFile("/home/root//Pazzik//config.json")).object();
    QCOMPARE(config.value("socketSerials").toArray(), (QJsonArray{"S1", "S2", "M"}));
    // A zero-based index into the list just checked: M stands last of three, so the index is 2.
    QCOMPARE(config.value("masterSocketIndex").toInt(), 2);
    QCOMPARE(config.value("mainBoardPN").toString(), QStringLiteral("846-0027-0001-0A01"));
    QCOMPARE(config.value("sysSerialNumber").toString(), QStringLiteral("OLD-1"));
    QCOMPARE(config.value("maxSynVoltage").toDouble(), 300.0);
    QCOMPARE(config.value("metrologyFlipCurrent").toBool(), true);
    QCOMPARE(config.value("updatedFromOldPazzik").toBool(), true);
    QVERIFY(!rig.root.exists("/home/root/config"));
    QCOMPARE(rig.root.readFile("/home/root/keep/notes.txt"), QByteArray("kept"));

    const QStringList archived = archives(rig);
    QCOMPARE(archived.size(), 1);
    QVERIFY(QRegularExpression("^archiveDb-\\d{13}\\.db$").match(archived.first()).hasMatch());
    // Equality with the copy made before the start shows that the archive holds the database
    // before migration; a migrated file would differ.
    QVERIFY(sameBytes(rig.root.path(logs + "/" + archived.first()), oldCopy));
    QCOMPARE(rig.readOnCore<Version>([](PazzikCore* c) { return c->database().getSchemaRev(); }),
             DatabaseHandle::latestSchemaVersion);
}

// A file that is no database: kept byte for byte in the archive before a
// new database takes its place, once.
void tst_PazzikStoredData::damagedDatabaseArchivedBeforeItIsReplaced()
{
    PazzikCoreRig rig;
    rig.seed();
    const QByteArray damaged(4096, '\x5a');
    // Written after seed() so that it is what lies at the live path when the core starts. SQLite
    // files begin with a fixed header text, which this fill of one repeated byte lacks.
    rig.root.writeFile(liveDatabase, damaged);
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const QStringList archived = archives(rig);
    QCOMPARE(archived.size(), 1);
    QCOMPARE(rig.root.readFile(logs + "/" + archived.first()), damaged);
    QCOMPARE(rig.readOnCore<Version>([](PazzikCore* c) { return c->database().getSchemaRev(); }),
             DatabaseHandle::latestSchemaVersion);
    // Replacing the damaged file is not reported as an initialization error; the unit comes up as
    // usual.
    QVERIFY(rig.readOnCore<bool>([](PazzikCore* c) { return c->initializationErrors().isEmpty(); }));
}

void tst_PazzikStoredData::backup_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("onto the drive") << "/media/sda1/Pazzik.db" << 0 << "";
    QTest::newRow("no path") << "" << 103 << "Path is empty.";
    QTest::newRow("a drive that is not there") << "/media/sdb1/Pazzik.db" << 103 << "Path does not exist.";
    // This path begins with the existing drive but resolves to /etc/Pazzik.db. It must be judged
    // by where it leads, not by its first part, and backup() also checks that no file appeared
    // there.
    QTest::newRow("out of the drive") << "/media/sda1/../../etc/Pazzik.db" << 103 << "Path does not exist.";
    QTest::newRow("not on a drive") << "/home/root/Pazzik/copy.db" << 103 << "Path does not exist.";
}

// The copy equals the live database (cmp); a refused path writes nothing.
void tst_PazzikStoredData::backup()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QString, text);
    PazzikCoreRig rig;
    rig.seed();
    // The only drive in the rig, which is why the sdb1 row is answered as a path that does not
    // exist.
    rig.root.makeDir("/media/sda1");
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const ErrorCodeString answer = rig.ask([path](PazzikCore* c, const eLambda& done) { c->reqBackupDb(path, done); });
    QCOMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    if (code == 0)
        QVERIFY(sameBytes(rig.root.path(path), rig.root.path(liveDatabase)));
    // Exactly one file after success, so no temporary or side file stays on the drive; after a
    // refusal the drive is still empty.
    QCOMPARE(QDir(rig.root.path("/media/sda1")).entryList(QDir::Files).size(), code == 0 ? 1 : 0);
    QVERIFY(!rig.root.exists("/etc/Pazzik.db"));
}

void tst_PazzikStoredData::unmount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("a mounted drive") << "sda1" << 0 << "";
    QTest::newRow("no name") << "" << 3 << "Device name cannot be blank";
    QTest::newRow("a blank in the name") << "sd b1" << 3 << "Device name should only have alphanumeric characters.";
    QTest::newRow("a slash in the name") << "a/b" << 3 << "Device name should only have alphanumeric characters.";
    QTest::newRow("a dot") << "." << 3 << "Device name should only have alphanumeric characters.";
    // This name passes the character check and fails only afterwards, because the rig has no
    // /media/sdc1.
    QTest::newRow("a drive not mounted") << "sdc1" << 3 << "Device is not mounted";
}

// Only a plain name reaches the command, as its own argument.
void tst_PazzikStoredData::unmount()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, text);
    PazzikCoreRig rig;
    rig.seed();
    rig.root.makeDir("/media/sda1");
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    // Drops the commands run during the start, so the total below counts only what the unmount
    // request caused.
    rig.platform->simRunner().clearCalls();
    const ErrorCodeString answer =
        rig.ask([name](PazzikCore* c, const eLambda& done) { c->reqUnmountFlashDrive(name, done); });
    QCOMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    const QVector<SimCommandCall> calls = rig.platform->simRunner().calls();
    QCOMPARE(calls.size(), code == 0 ? 1 : 0);
    if (code == 0) {
        QCOMPARE(calls.at(0).program, QStringLiteral("umount"));
        // The caller gives the bare name "sda1" and the core puts /media/ in front. The resulting
        // path is the command's single argument.
        QCOMPARE(calls.at(0).arguments, QStringList{"/media/sda1"});
    }
}

ORVANE_TEST_MAIN(tst_PazzikStoredData)
#include "tst_PazzikStoredData.moc"
