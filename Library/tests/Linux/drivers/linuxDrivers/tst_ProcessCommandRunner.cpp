#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/ProcessCommandRunner.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

// A bounded run: a program that ends in time gives its status and output,
// one still running at the limit is killed with what it wrote so far.
class tst_ProcessCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void runWithinBoundsTheWait_data();
    void runWithinBoundsTheWait();
    void stopsOnlyTheProgramItStarted();
};

void tst_ProcessCommandRunner::runWithinBoundsTheWait_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("ends in time") << "print('QCA7000')" << 10000 << 0 << QByteArray("QCA7000\n");
    QTest::newRow("own exit status") << "import sys; sys.exit(3)" << 10000 << 3 << QByteArray();
    QTest::newRow("killed at the limit")
        << "import time; print('partial', flush=True); time.sleep(60)" << 300 << -1
        << QByteArray("partial\n");
    QTest::newRow("no limit") << "print('done')" << -1 << 0 << QByteArray("done\n");
}

void tst_ProcessCommandRunner::runWithinBoundsTheWait()
{
    QFETCH(QString, script);
    QFETCH(int, timeoutMs);
    QFETCH(int, exitStatus);
    QFETCH(QByteArray, output);

    ProcessCommandRunner runner;
    const CommandResult result = runner.runWithin(debianPython(), {"-c", script}, timeoutMs);

    QCOMPARE(result.exitStatus, exitStatus);
    QCOMPARE(result.output, output);
}

namespace {
// Running, as opposed to gone or a zombie nobody reaped yet.
bool running(qint64 processId)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("State:"))
            return !line.contains("Z") && !line.contains("X");
    }
    return false;
}
}

// A detached program is stopped by the id it was given, and only while that
// id still runs the program named: another program under the id is left.
void tst_ProcessCommandRunner::stopsOnlyTheProgramItStarted()
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(!sleep.isEmpty());
    ProcessCommandRunner runner;
    const qint64 processId = runner.startWithId(sleep, {QStringLiteral("30")});
    QVERIFY(processId > 0);
    QTRY_VERIFY(running(processId));
    QVERIFY(!runner.stop(processId, debianPython()));
    QVERIFY(running(processId));
    QVERIFY(runner.stop(processId, sleep));
    QTRY_VERIFY(!running(processId));
    QVERIFY(!runner.stop(processId, sleep));
    QCOMPARE(runner.startWithId(QStringLiteral("/nonexistent/tool"), {}), qint64(-1));
}

ORVANE_TEST_GUILESS_MAIN(tst_ProcessCommandRunner)
#include "tst_ProcessCommandRunner.moc"
