/*
 * Gives a SimCommandRunner scripted replies, lets it run, start and stop programs, and checks both
 * the replies and the calls it recorded. A reply is looked for under the exact program and
 * argument list first, then from the program's handler, then from the default. Each test makes its
 * own runner, so scripts and records do not carry over.
 */
#include "Sim/SimCommandRunner.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_SimCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void callsAreRecordedInOrder();
    void startReportsAScriptedFailure();
    void callFileKeepsTheArgumentLists();
    void stopNeedsItsOwnIdAndProgram();
};

void tst_SimCommandRunner::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("exact entry") << "date" << QStringList{"-s", "2024-01-02 03:04:05"} << 0 << QByteArray("exact\n");
    // Only the time differs from the exact entry, which is enough to miss it; the handler then
    // answers with 7 and the arguments joined by spaces.
    QTest::newRow("handler for other arguments") << "date" << QStringList{"-s", "2030-01-01 00:00:00"} << 7
                                                 << QByteArray("handled -s 2030-01-01 00:00:00");
    // uname is scripted with -r only and has no handler, so -a falls through to the default reply.
    QTest::newRow("arguments are part of the key") << "uname" << QStringList{"-a"} << 9 << QByteArray("default");
    QTest::newRow("unscripted program") << "sync" << QStringList{} << 9 << QByteArray("default");
}

void tst_SimCommandRunner::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QByteArray, output);
    SimCommandRunner runner;
    runner.script("date", {"-s", "2024-01-02 03:04:05"}, {0, "exact\n"});
    // Set after the exact entry for the same program, yet the "exact entry" row still expects the
    // entry's reply: the handler does not replace it.
    runner.script("date", [](const QStringList& args) {
        return CommandResult{7, "handled " + args.join(' ').toUtf8()};
    });
    runner.script("uname", {"-r"}, {0, "5.4\n"});
    runner.setDefaultReply({9, "default"});

    const CommandResult result = runner.run(program, arguments);
    QCOMPARE(result.exitStatus, exitStatus);
    QCOMPARE(result.output, output);
}

void tst_SimCommandRunner::callsAreRecordedInOrder()
{
    SimCommandRunner runner;
    // With nothing scripted, a run gives exit status 0 and a start succeeds.
    QCOMPARE(runner.run("sync", {}).exitStatus, 0);
    QVERIFY(runner.start("reboot", {}));
    runner.run("connmanctl", {"config", "ethernet_1", "--ipv4", "dhcp"});

    const auto calls = runner.calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0].program, QString("sync"));
    QVERIFY(!calls[0].detached);
    QCOMPARE(calls[1].program, QString("reboot"));
    QVERIFY(calls[1].detached);
    QCOMPARE(calls[2].arguments, QStringList({"config", "ethernet_1", "--ipv4", "dhcp"}));

    runner.clearCalls();
    QVERIFY(runner.calls().isEmpty());
}

void tst_SimCommandRunner::startReportsAScriptedFailure()
{
    SimCommandRunner runner;
    // An exit status of -1 makes start return false. The attempt is recorded all the same.
    runner.script("/tmp/pkg/update.bash", {}, {-1, {}});
    QVERIFY(!runner.start("/tmp/pkg/update.bash", {}));
    QCOMPARE(runner.calls().size(), 1);
}

void tst_SimCommandRunner::callFileKeepsTheArgumentLists()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("commands.jsonl");
    SimCommandRunner runner;
    // Runs before the call file is set, so it must not appear in the file.
    runner.run("sync", {});
    runner.setCallFile(path);
    runner.run("date", {"-s", "2026-03-15 00:00:00"});
    runner.start("reboot", {});
    // Read while the runner still exists, so each call has to be on disk as soon as it was made.
    // Every line is one JSON object with its keys in alphabetical order, and the date with its
    // space stays a single argument.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"({"arguments":["-s","2026-03-15 00:00:00"],"detached":false,"program":"date"})"
                                        "\n"
                                        R"({"arguments":[],"detached":true,"program":"reboot"})"
                                        "\n"));
}

void tst_SimCommandRunner::stopNeedsItsOwnIdAndProgram()
{
    SimCommandRunner runner;
    runner.script("/tmp/plc/missing", {}, {-1, {}});
    QCOMPARE(runner.startWithId("/tmp/plc/missing", {}), qint64(-1));
    const qint64 capture = runner.startWithId("/tmp/plc/tcpdump", {"-i", "eth1"});
    QVERIFY(capture > 0);
    // The id and the program must both match the started one. A stop that succeeds uses up the id,
    // so repeating it fails.
    QVERIFY(!runner.stop(capture + 1, "/tmp/plc/tcpdump"));
    QVERIFY(!runner.stop(capture, "/tmp/plc/plctool"));
    QVERIFY(runner.stop(capture, "/tmp/plc/tcpdump"));
    QVERIFY(!runner.stop(capture, "/tmp/plc/tcpdump"));
    const QVector<SimCommandCall> calls = runner.calls();
    // Stopping shows up among the calls as a kill with -TERM and the id in decimal.
    QCOMPARE(calls.last().program, QStringLiteral("kill"));
    QCOMPARE(calls.last().arguments, (QStringList{"-TERM", QString::number(capture)}));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimCommandRunner)
#include "tst_SimCommandRunner.moc"
