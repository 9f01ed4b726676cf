/*
 * Checks how a process with the signal listener installed ends. The test starts its own executable
 * as a child, which registers one object in its main thread and one worker, prints "ready" and
 * runs its event loop. The parent sends a signal or lets the child raise one, collects the output
 * and compares its order, the exit code and the elapsed time. The printed texts are therefore the
 * contract between the two processes, and a change on one side needs the same change on the other.
 */
#include "Common/drivers/SigActionListener.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/ThreadedWorker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

// The listener ends its process, so every case runs in a child: this same
// executable started again with "--child <mode> [<grace ms>]".

namespace {
void reportDeletion(const QObject* object)
{
    std::printf("deleted %s in %s\n", qPrintable(object->objectName()),
                qPrintable(QThread::currentThread()->objectName()));
    // The output is a pipe and so fully buffered. Without the flush the parent could not see the
    // deletion while the child is still waiting, which secondSignalWhileWaiting() depends on.
    std::fflush(stdout);
}

class Probe : public QObject
{
public:
    explicit Probe(const QString& name) { setObjectName(name); }
    ~Probe() override { reportDeletion(this); }
};

class ProbeWorker : public ThreadedWorker
{
public:
    using ThreadedWorker::ThreadedWorker;
    ~ProbeWorker() override { reportDeletion(this); }

protected:
    void _initialize() override {}
};

// Body of the child process: argv[2] is the mode and argv[3], if given, the grace time. "idle"
// matches none of the branches and just waits in the event loop for a signal.
int runChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QThread::currentThread()->setObjectName("ChildMain");
    const QByteArray mode = argv[2];
    if (argc > 3)
        setSigActionListenerGraceMs(QByteArray(argv[3]).toInt());

    // "through-loop": the program's own end runs after the grace time.
    setSigActionListenerEndsEventLoop(mode == "through-loop");
    auto* worker = new ProbeWorker("ChildWorker");
    worker->startWorker(true);
    // The objects are handed over and not deleted here; their destructors report when and in which
    // thread the listener gets rid of them.
    setupSigActionListener(new Probe("InMain"));
    setupSigActionListener(worker);

    if (mode == "dispositions") {
        // Compared with the termination handler: sanitizers add handlers of their own.
        struct sigaction listener = {};
        sigaction(SIGTERM, nullptr, &listener);
        QByteArray caught = "caught:";
        // Goes through the standard signals 1 to 31 and lists those with the listener's handler.
        // The mode returns without entering the event loop.
        for (int sig = 1; sig < 32; ++sig) {
            struct sigaction current = {};
            sigaction(sig, nullptr, &current);
            if (current.sa_handler == listener.sa_handler)
                caught += ' ' + QByteArray::number(sig);
        }
        std::puts(caught.constData());
        return 0;
    }
    // The queued call runs in the worker's thread, and pthread_kill() aims the signal at exactly
    // that thread. A signal sent to the process could be taken by another one.
    if (mode == "raise-in-worker")
        QMetaObject::invokeMethod(worker, [] { pthread_kill(pthread_self(), SIGTERM); }, Qt::QueuedConnection);
    else if (mode == "abort")
        QTimer::singleShot(0, [] { std::abort(); });
    // Printed after the listener is set up, so a parent that waits for it cannot send its signal
    // too early.
    std::puts("ready");
    std::fflush(stdout);
    const int result = app.exec();
    std::printf("event loop ended with %d, signal %d\n", result, sigActionListenerSignal());
    std::fflush(stdout);
    return result;
}

// Owns one child process and gathers its output in a single buffer, so positions in it show the
// order of events.
class Child
{
public:
    // graceMs < 0: the listener's default grace time.
    explicit Child(const QString& mode, int graceMs = -1)
    {
        // The name selects this test in the shared executable and matches the one registered
        // below. A negative grace time adds no argument, so runChild() leaves the default alone.
        QStringList arguments{TestRegistry::nameOf(__FILE__), "--child", mode};
        if (graceMs >= 0)
            arguments << QString::number(graceMs);
        // Standard error joins the same stream, which keeps its lines in order with the printed
        // ones.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(), arguments);
    }
    // A failed check leaves the test function early; this stops a child that is still running and
    // waits for it to end.
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Looks at earlier output first, so text that has already arrived counts. The 10 seconds apply
    // to each wait for new data, not to the whole call; a timeout or the end of the child gives
    // false.
    bool waitFor(const QByteArray& text)
    {
        while (!output.contains(text)) {
            if (!process.waitForReadyRead(10000))
                return false;
            output += process.readAll();
        }
        return true;
    }
    bool finish()
    {
        const bool finished = process.waitForFinished(10000);
        // Picks up what the child printed after the last read, up to its end.
        output += process.readAll();
        return finished;
    }
    void send(int sig) { ::kill(static_cast<pid_t>(process.processId()), sig); }

    QProcess process;
    QByteArray output;
};
}

class tst_SigActionListener : public QObject
{
    Q_OBJECT

private slots:
    void caughtSignals();
    void endsOnSignal_data();
    void endsOnSignal();
    void secondSignalWhileWaiting();
};

void tst_SigActionListener::caughtSignals()
{
    Child child("dispositions");
    QVERIFY(child.finish());
    // Signals 9 and 19 are missing because Linux lets no process catch SIGKILL or SIGSTOP.
    QVERIFY2(child.output.contains("caught: 1 2 3 4 5 6 8 10 11 12 13 14 15 16 18 20 21 22 23 30 31\n"),
             child.output.constData());
}

void tst_SigActionListener::endsOnSignal_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("sent"); // 0: the child raises it itself
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("orderly");
    QTest::addColumn<int>("graceMs"); // -1: the default, one second

    QTest::newRow("termination") << "idle" << SIGTERM << SIGTERM << true << -1;
    QTest::newRow("hang-up") << "idle" << SIGHUP << SIGHUP << true << 200;
    QTest::newRow("termination through the event loop") << "through-loop" << SIGTERM << SIGTERM << true << 200;
    // SIGCONT does not end a process by default; with the listener it does.
    QTest::newRow("continue ends like termination") << "idle" << SIGCONT << SIGCONT << true << 200;
    QTest::newRow("received on a worker thread") << "raise-in-worker" << 0 << SIGTERM << true << 200;
    QTest::newRow("abort") << "abort" << 0 << SIGABRT << false << 200;
    QTest::newRow("segmentation fault") << "idle" << SIGSEGV << SIGSEGV << false << 200;
}

void tst_SigActionListener::endsOnSignal()
{
    QFETCH(QString, mode);
    QFETCH(int, sent);
    QFETCH(int, exitCode);
    QFETCH(bool, orderly);
    QFETCH(int, graceMs);

    QElapsedTimer sinceSignal;
    // Covers the modes in which the child raises the signal itself; the time then includes its
    // start. For a sent signal the timer is restarted just before sending.
    sinceSignal.start();
    Child child(mode, graceMs);
    if (sent) {
        QVERIFY(child.waitFor("ready\n"));
        sinceSignal.start();
        child.send(sent);
    }
    QVERIFY(child.finish());
    const QByteArray& out = child.output;
    // Even after SIGSEGV or SIGABRT the child must leave through an exit with the signal number as
    // its code, not be killed by the signal.
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), exitCode);

    if (!orderly) {
        // Only the minimal line: nothing may run on after a fault.
        QVERIFY2(out.contains("SigActionListener - SIG: " + QByteArray::number(exitCode) + '\n'), out.constData());
        QVERIFY(!out.contains("deleted"));
        return;
    }
    const QByteArray logLine = "SigActionListener - SIG: " + QByteArray::number(exitCode) + " Thread: ";
    QCOMPARE(out.count("SigActionListener - SIG:"), 1);
    const int logged = out.indexOf(logLine);
    QVERIFY2(logged >= 0, out.constData());
    // The log names the main thread, even in the row where the worker received the signal.
    QVERIFY(out.indexOf("name = \"ChildMain\")", logged) > logged);
    // Searching from the start also rules out a deletion before the log line. The order of the two
    // deletions is left open.
    QVERIFY(out.indexOf("deleted InMain in ChildMain\n") > logged);
    QVERIFY(out.indexOf("deleted ChildWorker in ChildWorker\n") > logged);
    const qint64 grace = graceMs < 0 ? 1000 : graceMs;
    // Allows a tenth less than the grace time: at least 900 ms for the default and 180 ms for 200.
    // There is no upper bound here.
    QVERIFY2(sinceSignal.elapsed() >= grace * 9 / 10, qPrintable(QString::number(sinceSignal.elapsed())));
    // Only a program that asks for it has its own end run after a signal.
    const QByteArray ended = "event loop ended with " + QByteArray::number(exitCode) + ", signal "
                             + QByteArray::number(exitCode) + '\n';
    if (mode == QLatin1String("through-loop"))
        QVERIFY2(out.indexOf(ended) > out.indexOf("deleted ChildWorker"), out.constData());
    else
        QVERIFY2(!out.contains("event loop ended"), out.constData());
}

// A second signal during the grace time decides the exit code, 1 for SIGHUP instead of 15, and is
// logged as well, but must not delete the objects again.
void tst_SigActionListener::secondSignalWhileWaiting()
{
    Child child("idle");
    QVERIFY(child.waitFor("ready\n"));
    child.send(SIGTERM);
    // Shows that the first signal has been handled. The next one must arrive within the default
    // grace time of one second, or the child would already have ended with 15.
    QVERIFY(child.waitFor("deleted ChildWorker"));
    child.send(SIGHUP);
    QVERIFY(child.finish());
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), SIGHUP);
    QCOMPARE(child.output.count("SigActionListener - SIG:"), 2);
    QVERIFY(child.output.contains("SigActionListener - SIG: 1 Thread: "));
    // One deletion for each of the two registered objects.
    QCOMPARE(child.output.count("deleted"), 2);
}

// Started again by the test as the child it signals.
static const bool sigActionListenerRegistered = TestRegistry::add(__FILE__, [](int argc, char** argv) {
    // Decided before the application object is made, since runChild() creates its own and a
    // process may have only one. It also keeps the child's arguments away from QTest.
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_SigActionListener test;
    return QTest::qExec(&test, argc, argv);
});

#include "tst_SigActionListener.moc"
