#include "Common/database/DatabaseHandle.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "sim/SimDromilCalibration.h"
#include "sim/SimDromilSeed.h"
#include "helpers/DebianPython.h"
#include "helpers/ProgramProcess.h"
#include "helpers/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
class Program : public ProgramProcess
{
public:
    Program(const QString& root, const QStringList& extra = {})
        : ProgramProcess(QStringLiteral(DROMIL_BINARY), root, extra)
    {
    }
};

// Our own protocol spoken by an independent client in the program's network
// namespace: "status" or "prompt" (see dromil_client.py).
QJsonObject ask(const Program& program, const QString& mode)
{
    QProcess python;
    python.start("nsenter", {"-t", QString::number(program.process.processId()), "-n", debianPython(),
                             qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/tests/workers/dromil_client.py",
                             "1235", mode});
    python.waitForFinished(60000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QVector<QJsonObject> recordedCommands(const QString& root)
{
    QFile file(root + "/sim/commands.jsonl");
    QVector<QJsonObject> calls;
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            calls << QJsonDocument::fromJson(line).object();
    }
    return calls;
}

QJsonObject firstCall(const QVector<QJsonObject>& calls, const QString& program)
{
    for (const QJsonObject& call : calls) {
        if (call.value("program").toString() == program)
            return call;
    }
    return QJsonObject();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}

// The built program, started as a user would start it.
class tst_DromilProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsAnswersAndKeepsOneInstance();
    void rebootMarkerKeepsTheJsonPortClosed();
    void storedUnitMendedAtStart();
    void damagedDatabaseIsArchivedBeforeItIsReplaced();
    void calibrationNoticeReadRemotely();
    void tooHotNoticeReadRemotely();
};

void tst_DromilProgram::init()
{
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
}

void tst_DromilProgram::startsAnswersAndKeepsOneInstance()
{
    QTemporaryDir root;
    Program first(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(first.waitFor("Core initialized"), first.output.constData());
    const int version = first.output.indexOf("Dromil Version 1.4.10r");
    const int workers = first.output.indexOf("Starting workers");
    const int done = first.output.indexOf("Core initialized");
    QVERIFY(version >= 0 && version < workers && workers < done);

    const QJsonObject status = ask(first, "status");
    QVERIFY2(!status.contains("error"), QJsonDocument(status).toJson().constData());
    QCOMPARE(status.value("operatingMode").toString(), QStringLiteral("idle"));
    // A seeded unit is calibrated for each of its families: nothing to say.
    QCOMPARE(status.value("userInputState").toString(), QStringLiteral("none"));
    {
        // The seed stores the scenario's charger.
        DatabaseHandle db(root.filePath("home/root/Dromil/Dromil.db"), true);
        const EvseCharger charger = db.getEvseCharger(SimDromilSeed::chargerSerial);
        QCOMPARE(charger.ports.size(), 1);
        QCOMPARE(charger.ports.first().portType, PortType::CCS1_AC);
        QCOMPARE(charger.chargerGfciRating, 0.02);
        // It stands where the unit says it is: GPS LOCATE's search from the
        // reported fix finds it.
        QTRY_VERIFY_WITH_TIMEOUT(ask(first, "status").value("latitude").toDouble() != 0, 30000);
        const QJsonObject fixed = ask(first, "status");
        QCOMPARE(db.getAllEvseChargerIdsByCoordinates(fixed.value("latitude").toDouble(),
                                                      fixed.value("longitude").toDouble(), 2.0),
                 QStringList{SimDromilSeed::chargerSerial});
        db.closeDB();
    }

    // The commands as argument lists, never a shell line; the tools go
    // through a folder of this user's only.
    const QVector<QJsonObject> calls = recordedCommands(root.path());
    const QJsonArray tar = firstCall(calls, "tar").value("arguments").toArray();
    QCOMPARE(tar.size(), 4);
    QCOMPARE(tar.at(0).toString(), QStringLiteral("-xzf"));
    QVERIFY(tar.at(1).toString().startsWith(root.path() + "/tmp/plc-"));
    QCOMPARE(tar.at(2).toString(), QStringLiteral("-C"));
    QCOMPARE(firstCall(calls, "ifconfig").value("arguments").toArray(), (QJsonArray{"eth1", "0"}));
    QCOMPARE(firstCall(calls, "sh"), QJsonObject());
    const QFileInfo tools(root.filePath("tmp/plc"));
    QVERIFY(tools.isDir());
    QCOMPARE(tools.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    QVERIFY(!QFile::exists(root.filePath("tmp/plc.tar.gz")));

    Program second(root.path());
    QVERIFY(second.process.waitForFinished(60000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(second.process.readAll().contains("Another instance is already running!"));

    // A terminating signal ends the core and its workers, the unit monitor
    // last, then the program's own end logs its closing line, and the
    // process ends with the signal's number.
    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.process.waitForFinished(60000));
    QCOMPARE(first.process.exitCode(), int(SIGTERM));
    first.output += first.process.readAll();
    const int caught = first.output.indexOf("SigActionListener - SIG: 15");
    QVERIFY2(caught >= 0 && first.output.indexOf("Closed with error code 15", caught) > caught,
             first.output.right(1500).constData());
    // Nothing of the run outside its root, Qt's runtime folder included.
    QCOMPARE(first.temporaryFolderEntries(), QStringList());
    QByteArray log;
    for (const QFileInfo& file : QDir(root.filePath("home/root/Dromil/logs")).entryInfoList({"Log_*.log"}, QDir::Files)) {
        QFile text(file.filePath());
        if (text.open(QIODevice::ReadOnly))
            log += text.readAll();
    }
    const int serial = log.indexOf("~ThreadedWorker() \"SerialComm\"");
    const int monitor = log.indexOf("~ThreadedWorker() \"Unit Monitor\"");
    QVERIFY2(serial >= 0 && serial < monitor, log.right(1500).constData());
}

void tst_DromilProgram::rebootMarkerKeepsTheJsonPortClosed()
{
    QTemporaryDir root;
    writeFile(root.filePath("tmp/ORVANE_REBOOT"), QByteArray());
    Program program(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(program.waitFor("Reboot required. Shutting down..."), program.output.constData());
    // A port opened late in the start is given time to show.
    QTest::qWait(500);
    QVERIFY(ask(program, "status").contains("error"));
    QVERIFY(!program.output.contains("Starting workers"));
    QVERIFY(!program.output.contains("Core initialized"));
}

// An older main board's number, no charger type, and a database of an older
// schema: the number is stored in its current form, the database archived
// before it is migrated, and the missing types shown as the error prompt,
// which a remote client reads and closes.
void tst_DromilProgram::storedUnitMendedAtStart()
{
    QTemporaryDir root;
    const QString dromil = root.filePath("home/root/Dromil/");
    writeFile(dromil + "config.json", R"({"mainBoardPN": "846-0540-1002-00B3", "availableChargerTypes": []})");
    writeFile(dromil + "MET_Calibration.json", QByteArray());
    {
        DatabaseHandle old(dromil + "Dromil.db");
        QCOMPARE(old.updateToSchemaVersion(Version(1, 1, 0, 'r')).errorCode, 0);
        old.closeDB();
    }
    QFile oldFile(dromil + "Dromil.db");
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = oldFile.readAll();
    oldFile.close();

    Program program(root.path());
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());

    QFile config(dromil + "config.json");
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(config.readAll()).object().value("mainBoardPN").toString(),
             QStringLiteral("846-0540-0001-0B03"));
    // A first-revision board's CCS1 files start as copies of the unit's and
    // are merged into the family's file at once.
    QVERIFY(QFile::exists(dromil + "MET_Calibration_CCS1.json"));
    QVERIFY(!QFile::exists(dromil + "MET_Calibration_CCS1_AC.json"));
    QVERIFY(!QFile::exists(dromil + "MET_Calibration_CCS1_DC.json"));

    const QStringList archives = QDir(dromil + "logs").entryList({"archiveDb-*.db"}, QDir::Files);
    QCOMPARE(archives.size(), 1);
    QVERIFY(QRegularExpression("^archiveDb-\\d{13}\\.db$").match(archives.first()).hasMatch());
    QFile archive(dromil + "logs/" + archives.first());
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QVERIFY(archive.readAll() == oldBytes);
    QVERIFY(program.output.contains("Found old DB, creating archive"));

    const QJsonObject prompt = ask(program, "prompt");
    QCOMPARE(prompt.value("state").toString(), QStringLiteral("errorMsg"));
    QCOMPARE(prompt.value("message").toString(),
             QStringLiteral("Available charger types is empty, please add supported charger types in the config file!"));
    QCOMPARE(prompt.value("answer").toArray(), (QJsonArray{0, ""}));
    QCOMPARE(prompt.value("after").toString(), QStringLiteral("none"));
    QCOMPARE(prompt.value("again").toArray(), (QJsonArray{5, "No error popup to close"}));
    const QJsonObject status = ask(program, "status");
    QCOMPARE(status.value("portInfo").toObject().value("portName").toString(), QStringLiteral("TMP-PORT"));
    QCOMPARE(status.value("portInfo").toObject().value("portType").toString(), QStringLiteral("Unknown"));
}

// A unit whose calibration falls due in 25.5 days, with notices 30 days
// ahead: the notice a remote client reads and closes.
// A database the migration finds damaged is kept in the archive, byte for
// byte, before a new one takes its place.
void tst_DromilProgram::damagedDatabaseIsArchivedBeforeItIsReplaced()
{
    QTemporaryDir root;
    const QString dromil = root.filePath("home/root/Dromil/");
    const QByteArray damaged = QByteArray("SQLite format 3") + QByteArray(4096, '\x5a');
    writeFile(dromil + "Dromil.db", damaged);

    Program program(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());

    const QStringList archives = QDir(dromil + "logs").entryList({"archiveDb-*.db"}, QDir::Files);
    QCOMPARE(archives.size(), 1);
    QFile archive(dromil + "logs/" + archives.first());
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QVERIFY(archive.readAll() == damaged);
    DatabaseHandle fresh(dromil + "Dromil.db");
    QCOMPARE(fresh.verifySchema().errorCode, 0);
}

void tst_DromilProgram::calibrationNoticeReadRemotely()
{
    QTemporaryDir root;
    const QString dromil = root.filePath("home/root/Dromil/");
    writeFile(dromil + "userPref.json", R"({"calDueNotifyDays": 30})");
    MetCalibration cal = SimDromilCalibration::unitCalibration();
    cal.model = SimDromilSeed::configuration().model;
    cal.calDate = QDateTime::currentDateTime().addYears(-1).addMSecs(qint64(25.5 * 86400000));
    QDir().mkpath(dromil);
    QCOMPARE(int(MetCalibrationFile::save(dromil + "MET_Calibration.json", cal).errorCode), 0);
    Program program(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());

    const QJsonObject prompt = ask(program, "prompt");
    QCOMPARE(prompt.value("state").toString(), QStringLiteral("infoMsg"));
    QCOMPARE(prompt.value("message").toString(),
             QStringLiteral("Calibration due notification:\r\nMetrology calibration is due in 25 day(s)"));
    QCOMPARE(prompt.value("answer").toArray(), (QJsonArray{0, ""}));
    QCOMPARE(prompt.value("after").toString(), QStringLiteral("none"));
    QCOMPARE(prompt.value("again").toArray(), (QJsonArray{5, "No info popup to close"}));
}

// The module's thermal zone over the cut-off on a running unit: the notice
// a remote client reads once three reports agree, and closes.
void tst_DromilProgram::tooHotNoticeReadRemotely()
{
    QTemporaryDir root;
    Program program(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());
    QCOMPARE(ask(program, "status").value("userInputState").toString(), QStringLiteral("none"));
    writeFile(root.filePath("sys/devices/virtual/thermal/thermal_zone0/temp"), "105000\n");

    const QJsonObject prompt = ask(program, "prompt");
    QCOMPARE(prompt.value("state").toString(), QStringLiteral("infoMsg"));
    QCOMPARE(prompt.value("message").toString(), QStringLiteral("Unit is too hot! Unit needs to cool down."));
    QCOMPARE(prompt.value("answer").toArray(), (QJsonArray{0, ""}));
    QCOMPARE(prompt.value("after").toString(), QStringLiteral("none"));
    QCOMPARE(prompt.value("again").toArray(), (QJsonArray{5, "No info popup to close"}));
    QVERIFY(ask(program, "status").value("unitTooHot").toBool());
}

ORVANE_TEST_MAIN(tst_DromilProgram)
#include "tst_DromilProgram.moc"
