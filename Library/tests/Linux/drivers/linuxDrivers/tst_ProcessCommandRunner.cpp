#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/ProcessCommandRunner.h"

#include <QTest>

// A bounded run: a program that ends in time gives its status and output,
// one still running at the limit is killed with what it wrote so far.
class tst_ProcessCommandRunner : public QObject
{
    Q_OBJECT

private slots:
    void runWithinBoundsTheWait_data();
    void runWithinBoundsTheWait();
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

ORVANE_TEST_GUILESS_MAIN(tst_ProcessCommandRunner)
#include "tst_ProcessCommandRunner.moc"
