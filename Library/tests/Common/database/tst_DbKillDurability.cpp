// Saves that the process acknowledged survive its being killed at any
// moment: a child saves results one at a time and names each one that
// returned success; it is killed with SIGKILL at random moments and started
// again until 200 saves are acknowledged. The sqlite3 shell then judges the
// file: it passes the integrity check, holds every acknowledged result, and
// holds every stored result whole.

#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbTestFiles.h"
#include "helpers/ResultTreeBuilder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int acknowledgedSaves = 200;
constexpr int testsPerRun = 3;

// The child: `count` meter runs, each saved alone, keys from `firstKey` on.
int saveRuns(const QString& path, qint64 firstKey, int count)
{
    DatabaseHandle db(path);
    ResultTreeBuilder builder;
    while (builder.nextKey() < firstKey) {
    }
    for (int i = 0; i < count; ++i) {
        MeterSequenceResult run = withoutJsonOnly(builder.station()).meterSequenceResult;
        run.sequenceResultId = QStringLiteral("run-%1").arg(run.recordKey);
        if (db.saveMeterSequenceResult(run).errorCode != 0)
            return 1;
        const QByteArray line = QByteArray::number(run.recordKey) + '\n';
        if (::write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
            return 1;
    }
    return 0;
}
}

class tst_DbKillDurability : public QObject
{
    Q_OBJECT

private slots:
    void acknowledgedSavesSurviveKills();

private:
    QStringList shell(const QString& path, const QString& sql);

    QString sqlite3Shell;
};

QStringList tst_DbKillDurability::shell(const QString& path, const QString& sql)
{
    QProcess process;
    process.start(sqlite3Shell, {path, sql});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("shell failed: ") + QString::fromUtf8(process.readAllStandardError())};
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_DbKillDurability::acknowledgedSavesSurviveKills()
{
    sqlite3Shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3Shell.isEmpty())
        QSKIP("the sqlite3 shell is not installed");
    QTemporaryDir dir;
    const QString path = DbTestFiles::seedCopy(dir.filePath(QStringLiteral("Kevaru.db")));
    QRandomGenerator random(20240102);
    QSet<QString> acknowledged;
    int kills = 0;
    for (int round = 0; acknowledged.size() < acknowledgedSaves; ++round) {
        QVERIFY2(round < 100, "the saver makes no progress");
        QProcess saver;
        const int wanted = acknowledgedSaves - acknowledged.size();
        saver.start(QCoreApplication::applicationFilePath(),
                    {TestRegistry::nameOf(__FILE__), QStringLiteral("--save-runs"), path, QString::number(qint64(round + 1) * 1000000),
                     QString::number(wanted)});
        QVERIFY(saver.waitForStarted());
        // Killed after a random number of acknowledged saves and a random
        // part of a save's time, so that kills land inside transactions.
        const int killAfter = random.bounded(1, 40);
        QByteArray output;
        while (output.count('\n') < killAfter && saver.state() == QProcess::Running) {
            saver.waitForReadyRead(10000);
            output += saver.readAllStandardOutput();
        }
        const bool killed = saver.state() == QProcess::Running;
        if (killed) {
            QThread::usleep(random.bounded(3000));
            ::kill(pid_t(saver.processId()), SIGKILL);
            ++kills;
        }
        if (saver.state() != QProcess::NotRunning)
            QVERIFY(saver.waitForFinished(30000));
        if (!killed)
            QCOMPARE(saver.exitCode(), 0);
        output += saver.readAllStandardOutput();
        // Only whole lines were acknowledged.
        for (const QByteArray& line : output.left(output.lastIndexOf('\n') + 1).split('\n')) {
            if (!line.isEmpty())
                acknowledged.insert(QString::fromLatin1(line));
        }
    }
    QVERIFY(kills >= 3);

    QCOMPARE(shell(path, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    const QStringList stored = shell(path, QStringLiteral("SELECT recordKey FROM MeterSequenceResult"));
    for (const QString& key : acknowledged)
        QVERIFY2(stored.contains(key), qPrintable(QStringLiteral("acknowledged run %1 is missing").arg(key)));
    // No run is stored in part: each has its tests, and each test its target and snapshot.
    QCOMPARE(shell(path, QStringLiteral("SELECT count(*) FROM MeterSequenceResult r WHERE (SELECT count(*) FROM "
                                        "MeterTestResult t JOIN WfgTarget w ON w.recordKey = t.wfgTargetKey JOIN "
                                        "MetrologyResult m ON m.recordKey = t.metrologyResultKey WHERE "
                                        "t.meterSequenceResultKey = r.recordKey) <> %1")
                               .arg(testsPerRun)),
             QStringList{QStringLiteral("0")});
}

// Started again by the test as the saver it kills.
static const bool dbKillDurabilityRegistered = TestRegistry::add(__FILE__, [](int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--save-runs") == 0)
        return saveRuns(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong(), QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    tst_DbKillDurability test;
    return QTest::qExec(&test, argc, argv);
});

#include "tst_DbKillDurability.moc"
