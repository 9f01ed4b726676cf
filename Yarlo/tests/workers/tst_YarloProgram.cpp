#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// The console program on the simulated platform under a scratch root.
class Program
{
public:
    explicit Program(const QString& root)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("ORVANE_ROOT"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(YARLO_BINARY), {QStringLiteral("-sim"), QStringLiteral("--root"), root});
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    bool waitFor(const QByteArray& line, int ms = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                output += process.readAll();
                return output.contains(line) || process.state() == QProcess::NotRunning;
            },
            ms)
               && output.contains(line);
    }

    QProcess process;
    QByteArray output;
};

QByteArray gpioValue(const QTemporaryDir& root, int line)
{
    QFile file(root.filePath(QStringLiteral("sys/class/gpio/gpio%1/value").arg(line)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}
}

// The built program, started as a user would start it.
class tst_YarloProgram : public QObject
{
    Q_OBJECT

private slots:
    void oneInstanceThenACleanEnd();
    void lockThatCannotBeMadeIsReported();
    void simulatedConsoleNeedsAScratchRoot();
};

void tst_YarloProgram::oneInstanceThenACleanEnd()
{
    QTemporaryDir root;
    Program first(root.path());
    QVERIFY2(first.waitFor("Core initialized"), first.output.constData());
    QVERIFY(QFile::exists(root.filePath("tmp/Orvane.lock")));
    QCOMPARE(gpioValue(root, 59), QByteArray("1"));

    Program second(root.path());
    QVERIFY(second.process.waitForFinished(10000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(second.process.readAll().contains("Another instance is already running!"));

    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.process.waitForFinished(10000));
    QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
    first.output += first.process.readAll();
    QVERIFY(first.output.contains("SIG: 15"));
    QCOMPARE(gpioValue(root, 59), QByteArray("0"));
    // Every file it wrote is under the root.
    QVERIFY(QFile::exists(root.filePath("home/root/Yarlo/logs")));
}

void tst_YarloProgram::lockThatCannotBeMadeIsReported()
{
    QTemporaryDir root;
    QFile blocker(root.filePath("tmp"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the lock's folder should be
    blocker.close();
    Program program(root.path());
    QVERIFY(program.process.waitForFinished(10000));
    QCOMPARE(program.process.exitCode(), 1);
    QVERIFY(program.process.readAll().contains("Failed to create the lock file"));
}

void tst_YarloProgram::simulatedConsoleNeedsAScratchRoot()
{
    Program program(QStringLiteral("/"));
    QVERIFY(program.process.waitForFinished(10000));
    QCOMPARE(program.process.exitCode(), 1);
    QVERIFY(program.process.readAll().contains("needs a scratch folder"));
}

QTEST_MAIN(tst_YarloProgram)
#include "tst_YarloProgram.moc"
