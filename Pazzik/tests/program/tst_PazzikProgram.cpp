#include "Linux/workers/MetCalibrationFile.h"
#include "drivers/PazzikSettingsFiles.h"
#include "helpers/DebianPython.h"
#include "helpers/ProgramProcess.h"
#include "helpers/RemotePromptVerdict.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "sim/SimPazzikCalibration.h"
#include "sim/SimPazzikSeed.h"
#include "workers/MetrologyEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
class Program : public ProgramProcess
{
public:
    Program(const QString& root, const QStringList& extra = {})
        : ProgramProcess(QStringLiteral(PAZZIK_BINARY), root, extra)
    {
    }
};

// Our own protocol spoken by an independent client in the program's network
// namespace (see pazzik_client.py).
QJsonObject ask(const Program& program, const QStringList& arguments)
{
    QProcess python;
    python.start("nsenter", QStringList{"-t", QString::number(program.process.processId()), "-n", debianPython(),
                                        qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR")
                                            + "/Pazzik/tests/workers/pazzik_client.py",
                                        "1235"}
                                + arguments);
    python.waitForFinished(120000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeScenario(const QString& path, const QString& model)
{
    writeFile(path, QJsonDocument(QJsonObject{{"model", model}}).toJson());
}

// Written aside and renamed over, as the running program's watch expects.
bool changeScenario(const QString& path, const QJsonObject& scenario)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(scenario).toJson()) > 0 && file.commit();
}

// What each step of a bench's run changes in its scenario.
void applyStep(QJsonObject& scenario, const QString& step)
{
    if (step == QLatin1String("hot"))
        scenario["amplifierDegC"] = 75;
    else if (step == QLatin1String("cool"))
        scenario["amplifierDegC"] = 40;
    else if (step == QLatin1String("results stop"))
        scenario["faults"] = QJsonArray{"slowSampleClock"};
}
}

// The built program, started as a user would start it.
class tst_PazzikProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsAnswersAndKeepsOneInstance();
    void startPromptsReadRemotely_data();
    void startPromptsReadRemotely();
    void runningPromptsReadRemotely_data();
    void runningPromptsReadRemotely();
    void generatorUnitTellsItsStationFourKeys();
};

void tst_PazzikProgram::init()
{
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
}

void tst_PazzikProgram::startsAnswersAndKeepsOneInstance()
{
    QTemporaryDir root;
    Program first(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(first.waitFor("Core initialized"), first.output.constData());
    const int version = first.output.indexOf("Pazzik Version 3.1.8r");
    const int fpga = first.output.indexOf("FPGA: 2.0.0F, Ludran2, A");
    const int workers = first.output.indexOf("Starting workers");
    const int done = first.output.indexOf("Core initialized");
    QVERIFY2(version >= 0 && version < fpga && fpga < workers && workers < done, first.output.constData());
    // Every picture the start shows is in the program (the splash among them).
    QVERIFY2(!first.output.contains("Could not create pixmap"), first.output.constData());
    const QJsonObject status = ask(first, {"status"});
    QCOMPARE(status.value("operatingMode").toString(), QStringLiteral("idle"));

    Program second(root.path());
    QVERIFY(second.process.waitForFinished(60000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(second.process.readAll().contains("Another instance is already running!"));

    // A terminating signal tears the core down, then the program's own end
    // logs its closing line, and the process ends with the signal's number.
    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.process.waitForFinished(60000));
    first.output += first.process.readAll();
    QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.process.exitCode(), int(SIGTERM));
    const int caught = first.output.indexOf("SigActionListener - SIG: 15");
    QVERIFY2(caught >= 0 && first.output.indexOf("Closed with error code 15", caught) > caught,
             first.output.right(1500).constData());
    // Nothing of the run outside its root, Qt's runtime folder included.
    QCOMPARE(first.temporaryFolderEntries(), QStringList());
}

void tst_PazzikProgram::startPromptsReadRemotely_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("a main board of another model")
        << "another board" << "errorMsg" << "FPGA is for Ludran2, but main board PN does not start with 846-0027";
    QTest::newRow("the calibration due within the notice")
        << "calibration due" << "infoMsg"
        << "Calibration due notification:\r\nMetrology calibration is due in \r\n29 day(s)";
}

// The prompt the start leaves, read by a remote client in "systemStatus" by
// its names and answered there; the status says "none" after.
void tst_PazzikProgram::startPromptsReadRemotely()
{
    QFETCH(QString, unit);
    QFETCH(QString, state);
    QFETCH(QString, message);
    QTemporaryDir root;
    {
        ScratchRoot paths; // seeds under its own root, copied below
        SimPazzikScenario scenario;
        QCOMPARE(int(SimPazzikSeed::seed(scenario).errorCode), 0);
        PazzikConfig config = SimPazzikSeed::configuration(scenario);
        if (unit == QLatin1String("another board"))
            config.mainBoardPN = PartNumber("846-0013-0001-0D01");
        QCOMPARE(int(PazzikSettingsFiles::saveConfig(config).errorCode), 0);
        MetCalibration cal = SimPazzikCalibration::unitCalibration();
        cal.model = SimPazzikSeed::calibrationModel;
        cal.serialNo = SimPazzikSeed::unitSerial;
        cal.calDate = unit == QLatin1String("calibration due")
                          ? QDateTime::currentDateTime().addYears(-1).addDays(29).addSecs(6 * 3600)
                          : QDateTime::currentDateTime();
        QCOMPARE(int(MetCalibrationFile::save(paths.path(MetrologyEngine::calibrationFile), cal).errorCode), 0);
        QCOMPARE(QProcess::execute("cp", {"-a", paths.path("/") + ".", root.path()}), 0);
    }
    Program program(root.path());
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());
    const QJsonObject seen = ask(program, {"prompt"});
    QVERIFY2(!seen.contains("error"), QJsonDocument(seen).toJson().constData());
    QCOMPARE(seen.value("state").toString(), state);
    QCOMPARE(seen.value("message").toString(), message);
    QCOMPARE(seen.value("answer").toArray().at(0).toInt(), 0);
    QCOMPARE(seen.value("after").toString(), QStringLiteral("none"));
}

void tst_PazzikProgram::runningPromptsReadRemotely_data()
{
    // Steps: "disconnect" asked over JSON, "answer" the prompt shown, and
    // the bench's own changes (applyStep).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("wrongReply");
    QTest::newRow("too hot in idle, a double refused")
        << QStringList{"hot"} << "double" << "infoMsg" << "Unit is too hot! Unit needs to cool down."
        << "Not expecting a double";
    QTest::newRow("too hot while a mode runs")
        << QStringList{"disconnect", "hot"} << "info" << "errorMsg" << "Unit is too hot! Cooling down..."
        << "No info popup to close";
    QTest::newRow("cool again") << QStringList{"hot", "answer", "cool"} << "" << "infoMsg"
                                << "Unit is cool enough to use." << "";
    QTest::newRow("the converters stop in a mode")
        << QStringList{"disconnect", "results stop"} << "bool" << "errorMsg" << "ADCs are not responding!"
        << "Not expecting a boolean";
}

// The prompts the running unit raises as its bench changes under it, read
// by a remote client in "systemStatus" by their names: a wrong answer
// refused with 5, the right one taken, "none" after.
void tst_PazzikProgram::runningPromptsReadRemotely()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, wrong);
    QFETCH(QString, state);
    QFETCH(QString, message);
    QFETCH(QString, wrongReply);
    QTemporaryDir root;
    const QString path = root.filePath("scenario.json");
    QJsonObject scenario{{"disconnectCapable", true}};
    QVERIFY(changeScenario(path, scenario));
    Program program(root.path(), {QStringLiteral("--seed"), QStringLiteral("--scenario"), path});
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());
    for (const QString& step : steps) {
        if (step == QLatin1String("disconnect")) {
            const QJsonObject entered = ask(program, {"disconnect"});
            if (!entered.value("refused").toArray().isEmpty())
                qInfo().noquote() << "refused first:" << QJsonDocument(entered.value("refused").toArray()).toJson();
            QCOMPARE(entered.value("answer").toArray().at(0).toInt(), 0);
            QCOMPARE(entered.value("mode").toString(), QStringLiteral("disconnect"));
        } else if (step == QLatin1String("answer")) {
            const QJsonObject hot = ask(program, {"prompt", "", "Unit is too hot! Unit needs to cool down."});
            QCOMPARE(hot.value("after").toString(), QStringLiteral("none"));
        } else {
            applyStep(scenario, step);
            QVERIFY(changeScenario(path, scenario));
        }
    }
    // A busy host's late bus answers raise prompts of their own: the client
    // answers those on its way and lists them.
    const QJsonObject seen = ask(program, {"prompt", wrong, message});
    if (!seen.value("others").toArray().isEmpty())
        qInfo().noquote() << "other prompts:" << QJsonDocument(seen.value("others").toArray()).toJson();
    checkRemotePrompt(seen, state, message, !wrong.isEmpty(), wrongReply);
}

// A generator unit answers its station with exactly four keys.
void tst_PazzikProgram::generatorUnitTellsItsStationFourKeys()
{
    QTemporaryDir root;
    writeScenario(root.filePath("scenario.json"), QStringLiteral("Ludran3"));
    Program program(root.path(), {QStringLiteral("--seed"), QStringLiteral("--scenario"), root.filePath("scenario.json")});
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());
    const QJsonObject keys = ask(program, {"keys"});
    QCOMPARE(keys.value("keys").toArray(), (QJsonArray{"activeWfgSetup", "ethernet", "ludran3Err", "temperatures"}));
}

ORVANE_TEST_MAIN(tst_PazzikProgram)
#include "tst_PazzikProgram.moc"
