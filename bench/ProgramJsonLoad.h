#pragma once

// A program of the family under JSON load: the built program started as
// run.sh starts it (its simulated instrument, a scratch root, off screen, a
// session of its own) on a free port, polled by remote pollers (JsonPollers)
// quiet, beside `stress-ng --cpu N` in a session of its own (other work on
// the host), and with stress-ng in the program's own session, as ctest and
// scripts/e2e-under-load.sh start them (the program's threads then compete
// with stress-ng's one by one instead of as one session). Printed per case:
// served share, p50, p99 and worst latency per query and for all, and the
// CPU share of the program's "Json Clients" thread.
//
//   bench_<Program>JsonLoad [seconds per case=10] [pollers=20] [stress-ng workers=processors]
//                           [program binary=the one built beside]
//
// Another build of the program (its parent commit's) is timed the same way
// when named. An argument "{httpPort}" of the program's is given a free port.

#include "JsonPollers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

class ProgramJsonLoad
{
public:
    struct Program
    {
        QString name;
        QString binary;
        QStringList arguments; // before --root and --json-port
        QStringList queries;
    };

    struct Cases
    {
        double seconds = 10;
        int pollers = 20;
        int workers = int(std::thread::hardware_concurrency()); // stress-ng's; 0: quiet only
        QString binary; // in place of the program's own
    };

    static Cases casesFrom(int argc, char** argv)
    {
        Cases cases;
        if (argc > 1)
            cases.seconds = std::max(2.0, std::atof(argv[1]));
        if (argc > 2)
            cases.pollers = std::max(1, std::atoi(argv[2]));
        if (argc > 3)
            cases.workers = std::max(0, std::atoi(argv[3]));
        if (argc > 4)
            cases.binary = QString::fromLocal8Bit(argv[4]);
        return cases;
    }

    // Each case in turn; true when every reply asked was served in each.
    static bool run(Program program, const Cases& cases)
    {
        if (!cases.binary.isEmpty())
            program.binary = cases.binary;
        if (cases.workers > 0 && QProcess::execute(QStringLiteral("sh"), {"-c", "command -v stress-ng >/dev/null"}) != 0) {
            std::fprintf(stderr, "stress-ng is not installed (apt-get install stress-ng), or give 0 workers\n");
            return false;
        }
        std::printf("%s, the program (%s): %d pollers of %s at 15 Hz, %.0f s a case\n", qPrintable(program.name),
                    qPrintable(program.binary), cases.pollers, qPrintable(program.queries.join(QStringLiteral(", "))),
                    cases.seconds);
        JsonPollers::Plan plan;
        plan.pollers = cases.pollers;
        plan.seconds = cases.seconds;
        plan.queries = program.queries;
        bool allServed = measure(program, plan, QStringLiteral("quiet"), Stress::None, 0);
        if (cases.workers > 0) {
            allServed &= measure(program, plan, QStringLiteral("beside stress-ng --cpu %1").arg(cases.workers),
                                 Stress::OwnSession, cases.workers);
            allServed &= measure(program, plan,
                                 QStringLiteral("stress-ng --cpu %1 in the program's session").arg(cases.workers),
                                 Stress::ProgramSession, cases.workers);
        }
        return allServed;
    }

    // CPU seconds of the process's thread named `name`, -1 without one.
    static double threadCpuSeconds(qint64 pid, const QByteArray& name)
    {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
            if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
                continue;
            QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                return -1;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 13)
                return -1;
            return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
        }
        return -1;
    }

    // A whole benchmark of one program: its cases, exit status 0 when all
    // was served.
    static int main(int argc, char** argv, const Program& program)
    {
        QCoreApplication app(argc, argv);
        return run(program, casesFrom(argc, argv)) ? 0 : 2;
    }

private:
    enum class Stress { None, OwnSession, ProgramSession };

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    static double loadAverage()
    {
        QFile file(QStringLiteral("/proc/loadavg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
    }

    // The program in a session of its own (with stress-ng in it when asked),
    // until its core runs; ended with its whole session.
    static bool measure(const Program& program, JsonPollers::Plan plan, const QString& label, Stress stress,
                        int workers)
    {
        QTemporaryDir root;
        plan.port = freePort();
        QStringList arguments = program.arguments;
        for (QString& argument : arguments) {
            if (argument == QLatin1String("{httpPort}"))
                argument = QString::number(freePort());
        }
        arguments << "--root" << root.path() << "--json-port" << QString::number(plan.port);
        const QString stressFirst = stress == Stress::ProgramSession
                                        ? QStringLiteral("stress-ng --cpu %1 --quiet & ").arg(workers)
                                        : QString();
        QProcess started;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        started.setProcessEnvironment(env);
        started.setProcessChannelMode(QProcess::MergedChannels);
        started.start(QStringLiteral("setsid"),
                      QStringList{"sh", "-c", stressFirst + "exec \"$0\" \"$@\"", program.binary} + arguments);
        QProcess other;
        if (stress == Stress::OwnSession)
            other.start(QStringLiteral("setsid"), {"stress-ng", "--cpu", QString::number(workers), "--quiet"});
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains("Core initialized") && started.state() != QProcess::NotRunning
               && waited.elapsed() < 90000) {
            started.waitForReadyRead(20);
            output += started.readAll();
        }
        bool served = false;
        if (output.contains("Core initialized")) {
            QThread::msleep(1000); // the first broadcasts and the stress under way
            const qint64 pid = started.processId();
            const double cpuBefore = threadCpuSeconds(pid, "Json Clients");
            QElapsedTimer timer;
            timer.start();
            const JsonPollers::Figures figures = JsonPollers::run(plan);
            const double share =
                (threadCpuSeconds(pid, "Json Clients") - std::max(0.0, cpuBefore)) / (double(timer.elapsed()) / 1000);
            std::printf("%s (load average %.1f; \"Json Clients\" used %.2f of a core)\n", qPrintable(label),
                        loadAverage(), share);
            if (figures.connected) {
                JsonPollers::print(figures);
                served = true;
                for (const std::vector<double>& ms : figures.ms)
                    served &= qint64(ms.size()) == figures.askedEach;
            } else {
                std::printf("  the pollers could not connect\n");
            }
        } else {
            std::printf("%s: the program did not start; its output:\n%s\n", qPrintable(label), output.constData());
        }
        std::fflush(stdout);
        endSession(started);
        endSession(other);
        return served;
    }

    static void endSession(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        // setsid made the process the leader of its session and group: the
        // group holds it and whatever it started, and nothing else.
        ::kill(-pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(20000)) {
            ::kill(-pid_t(process.processId()), SIGKILL);
            process.waitForFinished(5000);
        }
    }
};
