#pragma once

#include "Linux/drivers/linuxDrivers/I_CommandRunner.h"

// Runs programs of the host with QProcess. Standard error goes to this
// process's own standard error, where a shell call would have sent it too.
class ProcessCommandRunner : public I_CommandRunner
{
public:
    CommandResult run(const QString& program, const QStringList& arguments) override;
    // A time-out of -1 waits for as long as the program runs.
    CommandResult runWithin(const QString& program, const QStringList& arguments, int timeoutMs) override;
    bool start(const QString& program, const QStringList& arguments) override;
    qint64 startWithId(const QString& program, const QStringList& arguments) override;
    // The process's executable, from /proc, must be the program's (an
    // absolute path); a script run by its interpreter is not matched.
    bool stop(qint64 processId, const QString& program) override;
};
