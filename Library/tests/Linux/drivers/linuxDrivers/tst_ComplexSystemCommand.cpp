/*
 * Runs programs through ComplexSystemCommand in two settings: on the host, where table rows give a
 * program, its arguments and the expected output and status, and on a simulated platform, where a
 * scripted runner answers and records the calls. PlatformFactory::set() chooses between them for
 * the whole process. cleanup() therefore puts the null factory back after each test, or a later
 * host test would still talk to the simulation.
 */
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The host runner is exercised with harmless programs only (printf, true,
// false, sh doing arithmetic or touching files in a temporary folder).
class tst_ComplexSystemCommand : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { PlatformFactory::set(nullptr); }
    void execute_data();
    void execute();
    void argumentsNeverReachAShell();
    void executeShell();
    void runAppAsyncReturnsBeforeTheProgramEnds();
    void simulatedCommandsNeverRun();
};

void tst_ComplexSystemCommand::execute_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitStatus");

    // The doubled backslashes hand printf the two characters backslash and n, and printf itself
    // makes the line feeds. It prints "a", "b" and a final line feed, of which the last is cut.
    QTest::newRow("line breaks kept, final one dropped")
        << "printf" << QStringList{"a\\nb\\n"} << QByteArray("a\nb") << 0;
    QTest::newRow("runs of blanks kept") << "printf" << QStringList{"a  b"} << QByteArray("a  b") << 0;
    // Two trailing line feeds come back as one, so a general trim of the output would break this
    // row.
    QTest::newRow("only one final line feed dropped") << "printf" << QStringList{"x\\n\\n"} << QByteArray("x\n") << 0;
    QTest::newRow("no output") << "true" << QStringList{} << QByteArray() << 0;
    QTest::newRow("failing command gives its own status") << "false" << QStringList{} << QByteArray() << 1;
    QTest::newRow("exit status passed through") << "sh" << QStringList{"-c", "echo out; exit 3"} << QByteArray("out") << 3;
    // A program that cannot be started reports -1, which no exit status can equal.
    QTest::newRow("missing program") << "/nonexistent/program" << QStringList{} << QByteArray() << -1;
}

void tst_ComplexSystemCommand::execute()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(int, exitStatus);
    // A start value that no row expects, so a status left unwritten fails the comparison.
    int status = 12345;
    QCOMPARE(ComplexSystemCommand::execute(program, arguments, &status), output);
    QCOMPARE(status, exitStatus);
    // The status pointer may be left out. This runs the program a second time, so a row must give
    // the same result when repeated.
    QCOMPARE(ComplexSystemCommand::execute(program, arguments), output);
}

void tst_ComplexSystemCommand::argumentsNeverReachAShell()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker");
    // Would create the marker in two ways if a shell expanded it. It is passed behind "%s" so that
    // printf prints it as data, not as a format.
    const QString text = "$(touch " + marker + "); `touch " + marker + "` * | ;";
    QCOMPARE(ComplexSystemCommand::execute("printf", {"%s", text}), text.toUtf8());
    QVERIFY(!QFileInfo::exists(marker));
}

void tst_ComplexSystemCommand::executeShell()
{
    int status = -5;
    // The pipe works only in a shell. tr turns "a" into "b", the line feed is dropped, and the
    // status is that of the closing exit, not of tr.
    QCOMPARE(ComplexSystemCommand::executeShell("printf 'a\\n' | tr a b; exit 2", &status), QByteArray("b"));
    QCOMPARE(status, 2);
}

void tst_ComplexSystemCommand::runAppAsyncReturnsBeforeTheProgramEnds()
{
    QTemporaryDir dir;
    const QString trigger = dir.filePath("trigger");
    const QString done = dir.filePath("done");
    // Waits (bounded) for the trigger that the test creates only after the call returned.
    const QString script = "i=0; while [ ! -e \"$1\" ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done; "
                           "echo finished; touch \"$2\"";
    // After "-c" and the script, sh takes the next argument as $0, so the extra "sh" is needed to
    // make trigger $1 and done $2.
    ComplexSystemCommand::runAppAsync("sh", {"-c", script, "sh", trigger, done});
    // The script cannot get here before the trigger exists. A call that blocked until the program
    // ended would come back with the file already made.
    QVERIFY(!QFileInfo::exists(done));
    QFile(trigger).open(QIODevice::WriteOnly);
    // Shorter than the script's own wait of at least 2000 times 0.01 s, so a script that merely
    // ran out of patience does not pass for one that saw the trigger.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(done), 15000);
}

void tst_ComplexSystemCommand::simulatedCommandsNeverRun()
{
    auto sim = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(sim);
    // Only uname gets a scripted answer; the touch below has none and yields empty output.
    sim->simRunner().script("uname", {"-r"}, {0, "5.4.0-sim\n"});
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker");

    int status = -1;
    QCOMPARE(ComplexSystemCommand::execute("uname", {"-r"}, &status), QByteArray("5.4.0-sim"));
    QCOMPARE(status, 0);
    QCOMPARE(ComplexSystemCommand::execute("touch", {marker}), QByteArray());
    // Harmless only because the simulated factory is installed: the call is recorded and nothing
    // is started.
    ComplexSystemCommand::runAppAsync("reboot", {});
    ComplexSystemCommand::executeShell("touch " + marker);

    QVERIFY(!QFileInfo::exists(marker));
    const auto calls = sim->simRunner().calls();
    // Recorded in call order: uname, touch, reboot, then the shell command.
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls[1].program, QString("touch"));
    QCOMPARE(calls[2].program, QString("reboot"));
    QVERIFY(calls[2].detached);
    QVERIFY(!calls[1].detached);
    QCOMPARE(calls[3].program, QString("sh"));
    // The whole command line travels as one argument behind "-c", which leaves the splitting to
    // sh.
    QCOMPARE(calls[3].arguments, QStringList({"-c", "touch " + marker}));
}

ORVANE_TEST_GUILESS_MAIN(tst_ComplexSystemCommand)
#include "tst_ComplexSystemCommand.moc"
