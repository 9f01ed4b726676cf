#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The programs' entry to platform commands ("sync", "uname -r", date, reboot,
// connmanctl, ...), run by the platform's command runner: on the instrument the
// real programs, in simulation and tests a scripted stand-in. The program and
// its arguments are passed separately and never through a shell.
class ComplexSystemCommand
{
public:
    ComplexSystemCommand() = delete;

    // Runs the program and waits for it. Returns its standard output less one
    // final line feed; *exitStatus gets the program's own exit status (-1 when
    // it could not be run).
    static QByteArray execute(const QString& program, const QStringList& arguments, int* exitStatus = nullptr);

    // A command line that truly needs the shell (a line typed by an operator
    // with elevated access): runs "sh -c commandLine". Never pass text built
    // from outside input to it.
    static QByteArray executeShell(const QString& commandLine, int* exitStatus = nullptr);

    // Starts the program on its own and returns at once; output is discarded.
    static void runAppAsync(const QString& program, const QStringList& arguments);
};
