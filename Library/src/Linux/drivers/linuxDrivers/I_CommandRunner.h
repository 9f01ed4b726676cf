#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CommandResult
{
    // The command's own exit status; -1 when it could not be started or did
    // not exit normally.
    int exitStatus = 0;
    QByteArray output; // standard output, as the command wrote it
};

// Runs programs of the platform (sync, date, reboot, connmanctl, ...). The
// program and each argument are passed as they are, never through a shell,
// so text from outside cannot become a command. Safe to call from any thread.
class I_CommandRunner
{
public:
    virtual ~I_CommandRunner() = default;

    // Blocks until the program ends.
    virtual CommandResult run(const QString& program, const QStringList& arguments) = 0;
    // Like run(), but waits at most timeoutMs: a program still running then
    // is killed, and the result is what it wrote so far with exit status -1.
    virtual CommandResult runWithin(const QString& program, const QStringList& arguments, int timeoutMs)
    {
        Q_UNUSED(timeoutMs)
        return run(program, arguments);
    }
    // Starts the program on its own and returns at once; its output is
    // discarded. True when it was started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // Like start(), for a program that runs until it is stopped: its process
    // id, or -1 when it did not start.
    virtual qint64 startWithId(const QString& program, const QStringList& arguments) = 0;
    // Asks that process to end (SIGTERM), by the id startWithId gave, and only
    // while the id still runs that program: an id the system has since given
    // to another process is left alone. True when the request was sent.
    virtual bool stop(qint64 processId, const QString& program) = 0;
};
