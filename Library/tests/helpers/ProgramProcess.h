#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A built program on the simulated platform under a scratch root, in a
// network namespace of its own: port 1235 is the unit's whatever else the
// machine runs, and a client enters the same namespace (nsenter). Its
// temporary folder is a private empty one and no session runtime folder is
// named, so what the run writes outside the root shows there
// (temporaryFolderEntries).
inline bool namespacesAvailable()
{
    return QProcess::execute("unshare", {"-n", "true"}) == 0 && QProcess::execute("nsenter", {"--version"}) == 0;
}

class ProgramProcess
{
public:
    ProgramProcess(const QString& binary, const QString& root, const QStringList& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("ORVANE_ROOT"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), temporaryFolder.path());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("unshare", QStringList{"-n", "--", "sh", "-c", "ip link set lo up && exec \"$0\" \"$@\"", binary,
                                             "--simulate", "--root", root}
                                     + extra);
    }
    ~ProgramProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // The line has come, or the program ended without it.
    bool waitFor(const QByteArray& line, int ms = 60000)
    {
        return QTest::qWaitFor(
                   [&] {
                       output += process.readAll();
                       return output.contains(line) || process.state() == QProcess::NotRunning;
                   },
                   ms)
               && output.contains(line);
    }

    QStringList temporaryFolderEntries() const
    {
        return QDir(temporaryFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir temporaryFolder;
    QProcess process;
    QByteArray output;
};
