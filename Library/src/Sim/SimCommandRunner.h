#pragma once

#include "Linux/drivers/linuxDrivers/I_CommandRunner.h"

#include <QHash>
#include <QMutex>
#include <QVector>

#include <functional>

struct SimCommandCall
{
    QString program;
    QStringList arguments;
    bool detached = false; // started with start(), not waited for
};

// Stands in for the platform's programs: nothing runs on the host. Every call
// is recorded; the answer comes from the script: an exact program + arguments
// entry first, then a handler for the program (any arguments, so a simulator
// can react to "reboot" or "date -s ..."), then the default reply (exit
// status 0, no output). Thread-safe; handlers run outside the lock.
class SimCommandRunner : public I_CommandRunner
{
public:
    using Handler = std::function<CommandResult(const QStringList& arguments)>;

    void script(const QString& program, const QStringList& arguments, const CommandResult& reply);
    void script(const QString& program, Handler handler);
    void setDefaultReply(const CommandResult& reply);

    QVector<SimCommandCall> calls() const;
    void clearCalls();
    // Appends every later call to the file too, one JSON object a line
    // ("program", "arguments", "detached"), for tools outside the program.
    void setCallFile(const QString& path);

    CommandResult run(const QString& program, const QStringList& arguments) override;
    // Answers like run(); a scripted exit status of -1 means it could not start.
    bool start(const QString& program, const QStringList& arguments) override;
    // Ids from 10000 up, one per start that did not fail; stop() is recorded
    // as the call "kill" "-TERM" <id> and is true only for an id it gave and
    // has not stopped yet, and for the program it was given for.
    qint64 startWithId(const QString& program, const QStringList& arguments) override;
    bool stop(qint64 processId, const QString& program) override;

private:
    CommandResult answer(const QString& program, const QStringList& arguments, bool detached);

    mutable QMutex mutex;
    QHash<QStringList, CommandResult> exactReplies; // key: program, then the arguments
    QHash<QString, Handler> handlers;
    CommandResult defaultReply;
    QVector<SimCommandCall> recorded;
    QString callFile;
    qint64 nextProcessId = 10000;
    QHash<qint64, QString> runningPrograms;
};
