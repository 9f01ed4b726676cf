/*
 * Answers program calls from scripted replies and records each one instead of starting a process.
 * run(), start() and stop() go through answer(), which logs the call and picks the reply;
 * startWithId() builds on start() and hands out an id that stop() later checks. One mutex guards
 * the scripts, the log and the table of ids.
 */
#include "SimCommandRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <utility>

namespace {
QStringList key(const QString& program, const QStringList& arguments)
{
    // A list, not a joined string, keeps one argument "-s x" distinct from the two arguments "-s"
    // and "x".
    return QStringList(program) + arguments;
}
}

void SimCommandRunner::script(const QString& program, const QStringList& arguments, const CommandResult& reply)
{
    QMutexLocker locker(&mutex);
    exactReplies.insert(key(program, arguments), reply);
}

void SimCommandRunner::script(const QString& program, Handler handler)
{
    QMutexLocker locker(&mutex);
    handlers.insert(program, std::move(handler));
}

void SimCommandRunner::setDefaultReply(const CommandResult& reply)
{
    QMutexLocker locker(&mutex);
    defaultReply = reply;
}

QVector<SimCommandCall> SimCommandRunner::calls() const
{
    QMutexLocker locker(&mutex);
    return recorded;
}

void SimCommandRunner::clearCalls()
{
    QMutexLocker locker(&mutex);
    recorded.clear();
}

void SimCommandRunner::setCallFile(const QString& path)
{
    QMutexLocker locker(&mutex);
    callFile = path;
}

CommandResult SimCommandRunner::run(const QString& program, const QStringList& arguments)
{
    return answer(program, arguments, false);
}

bool SimCommandRunner::start(const QString& program, const QStringList& arguments)
{
    return answer(program, arguments, true).exitStatus != -1;
}

qint64 SimCommandRunner::startWithId(const QString& program, const QStringList& arguments)
{
    if (!start(program, arguments))
        return -1;
    // Locked only after start() has returned: answer() takes the same mutex, which is not
    // recursive, so holding it across that call would deadlock.
    QMutexLocker locker(&mutex);
    const qint64 processId = nextProcessId++;
    runningPrograms.insert(processId, program);
    return processId;
}

bool SimCommandRunner::stop(qint64 processId, const QString& program)
{
    // The reply to the kill call is ignored; the table of ids alone decides the result. A wrong
    // program name leaves the entry in place, so a later stop with the right name still succeeds.
    answer(QStringLiteral("kill"), {QStringLiteral("-TERM"), QString::number(processId)}, false);
    QMutexLocker locker(&mutex);
    const auto running = runningPrograms.find(processId);
    if (running == runningPrograms.end() || running.value() != program)
        return false;
    runningPrograms.erase(running);
    return true;
}

CommandResult SimCommandRunner::answer(const QString& program, const QStringList& arguments, bool detached)
{
    Handler handler;
    {
        QMutexLocker locker(&mutex);
        recorded.append({program, arguments, detached});
        // Written under the lock, so lines from two threads do not mix. If the file cannot be
        // opened, the call is still recorded in memory and answered.
        if (!callFile.isEmpty()) {
            QFile file(callFile);
            const QJsonObject call{{QStringLiteral("program"), program},
                                   {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                                   {QStringLiteral("detached"), detached}};
            if (file.open(QIODevice::WriteOnly | QIODevice::Append))
                file.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
        }
        const auto exact = exactReplies.constFind(key(program, arguments));
        if (exact != exactReplies.constEnd())
            return exact.value();
        // Copied out so that it can be called once the lock is gone; a handler may then use this
        // runner itself, for example to script the next reply.
        handler = handlers.value(program);
        if (!handler)
            return defaultReply;
    }
    return handler(arguments);
}
