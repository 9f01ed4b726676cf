#include "SigActionListener.h"

#include "Common/drivers/DeviceDeadline.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Everything from hang-up to stack fault except bus error, then continue to
// urgent data, power failure and bad system call. Bus error and child status
// keep their default action; kill and stop cannot be caught and are refused.
constexpr int caughtSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGFPE,  SIGKILL,
                                 SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGSTKFLT,
                                 SIGCONT, SIGSTOP, SIGTSTP, SIGTTIN,   SIGTTOU, SIGURG,  SIGPWR,  SIGSYS};

// The handler may run on any thread and may interrupt anything, so it only
// writes the signal number here; the main thread reads it and does the rest.
int wakePipe[2] = {-1, -1};

std::atomic<int> graceMs{1000};
std::atomic<bool> endsEventLoop{false};
std::atomic<int> endingSignal{0};

struct Registry
{
    QMutex mutex;
    QVector<QPointer<QObject>> objects;
    bool setup = true;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

bool isFault(int sig)
{
    return sig == SIGILL || sig == SIGFPE || sig == SIGSEGV || sig == SIGSYS || sig == SIGABRT;
}

// Async-signal-safe: no allocation, no locks, no stdio.
void writeFaultLine(int sig)
{
    static constexpr char prefix[] = "SigActionListener - SIG: ";
    char text[sizeof(prefix) + 3];
    std::memcpy(text, prefix, sizeof(prefix) - 1);
    size_t length = sizeof(prefix) - 1;
    if (sig >= 10)
        text[length++] = static_cast<char>('0' + sig / 10 % 10);
    text[length++] = static_cast<char>('0' + sig % 10);
    text[length++] = '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, length);
}

void onSignal(int sig)
{
    if (isFault(sig)) {
        // Returning would run the faulting code again, and the process state is
        // not to be trusted: name the signal and end at once.
        writeFaultLine(sig);
        _exit(sig);
    }
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &number, 1);
    errno = savedErrno;
}

void shutDown(int sig)
{
    qCritical() << "SigActionListener - SIG:" << sig << "Thread: " << QThread::currentThread();
    // Ending: a worker blocked on a late simulated device returns at its
    // defined time, so that it is torn down within the grace below.
    DeviceDeadline::endWaits();
    QVector<QPointer<QObject>> objects;
    {
        QMutexLocker locker(&registry().mutex);
        objects.swap(registry().objects);
    }
    for (const QPointer<QObject>& object : qAsConst(objects)) {
        if (!object)
            continue;
        if (object->thread() == QThread::currentThread())
            delete object.data();
        else
            object->deleteLater();
    }

    // A second signal arriving meanwhile is handled in this loop: it logs,
    // finds nothing to delete and waits its own grace time.
    QEventLoop loop;
    QTimer::singleShot(graceMs.load(), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();

    std::fflush(stdout);
    std::fflush(stderr);
    if (endsEventLoop) {
        // The first signal whose grace has run out names the end; the loop
        // may already have been told to quit by the objects' own tear-down.
        int none = 0;
        if (endingSignal.compare_exchange_strong(none, sig))
            QCoreApplication::exit(sig);
        return;
    }
    // No static destructors: threads that nobody registered may still be logging.
    _exit(sig);
}

void watchPipe()
{
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        unsigned char number = 0;
        if (read(wakePipe[0], &number, 1) == 1)
            shutDown(number);
    });
}
}

void setSigActionListenerGraceMs(int milliseconds)
{
    graceMs = qMax(0, milliseconds);
}

void setSigActionListenerEndsEventLoop(bool ends)
{
    endsEventLoop = ends;
}

int sigActionListenerSignal()
{
    return endingSignal.load();
}

void setupSigActionListener(QObject* obj)
{
    Registry& r = registry();
    QMutexLocker locker(&r.mutex);
    r.objects.append(obj);
    if (!r.setup)
        return;
    if (!QCoreApplication::instance()) {
        qCritical() << Q_FUNC_INFO << "needs a QCoreApplication; signals keep their default action";
        return;
    }
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCritical() << Q_FUNC_INFO << "cannot create the wake-up pipe:" << std::strerror(errno);
        return;
    }
    r.setup = false;
    // The work is done in the main thread, whichever thread registers first.
    QMetaObject::invokeMethod(QCoreApplication::instance(), watchPipe);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : caughtSignals)
        sigaction(sig, &action, nullptr);
}
