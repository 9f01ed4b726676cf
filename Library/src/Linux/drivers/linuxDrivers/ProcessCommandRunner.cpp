#include "ProcessCommandRunner.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>

CommandResult ProcessCommandRunner::run(const QString& program, const QStringList& arguments)
{
    return runWithin(program, arguments, -1);
}

CommandResult ProcessCommandRunner::runWithin(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A command that waits for input would otherwise hang its caller.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        qWarning() << Q_FUNC_INFO << "Unable to start" << program << ":" << process.errorString();
        return {-1, QByteArray()};
    }
    CommandResult result;
    if (!process.waitForFinished(timeoutMs) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
        result.output = process.readAllStandardOutput();
        result.exitStatus = -1;
        return result;
    }
    result.output = process.readAllStandardOutput();
    result.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool ProcessCommandRunner::start(const QString& program, const QStringList& arguments)
{
    return startWithId(program, arguments) > 0;
}

qint64 ProcessCommandRunner::startWithId(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 processId = -1;
    if (process.startDetached(&processId) && processId > 0)
        return processId;
    qWarning() << Q_FUNC_INFO << "Unable to start" << program;
    return -1;
}

bool ProcessCommandRunner::stop(qint64 processId, const QString& program)
{
    if (processId <= 0)
        return false;
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).canonicalFilePath();
    const QString wanted = QFileInfo(program).canonicalFilePath();
    if (running.isEmpty() || running != wanted)
        return false;
    return ::kill(pid_t(processId), SIGTERM) == 0;
}
