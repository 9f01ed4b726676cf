/*
 * Exercises a worker that lives in a thread of its own and hands its answers back through
 * callbacks. A Requester signal carries a callback into the worker's thread, a TestWorker slot
 * answers it, and the answer must run in the requester's thread, or be dropped when there is no
 * living requester or no callback. init() starts a fresh worker and connects the requester to it;
 * cleanup() deletes the requester before stopping the worker. Tests that expect silence call
 * sync() first, since a missing answer proves nothing until a later one has arrived.
 */
#include "Common/drivers/ThreadedWorker.h"
#include "helpers/TestRegistry.h"

#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sched.h>

#include <thread>

using ErrorLambda = std::function<void(const ErrorCodeString&)>;
using PairLambda = std::function<void(const ErrorCodeString&, int)>;
using TripleLambda = std::function<void(int, const QString&, double)>;
// The worker lives in another thread, so signals that carry these callbacks are queued and their
// arguments copied, which Qt can do just for types known to its metatype system.
Q_DECLARE_METATYPE(ErrorLambda)
Q_DECLARE_METATYPE(PairLambda)
Q_DECLARE_METATYPE(TripleLambda)

namespace {
class TestWorker : public ThreadedWorker
{
    Q_OBJECT

public:
    explicit TestWorker(const QString& name, QSemaphore* gate = nullptr)
        : ThreadedWorker(name), gate(gate)
    {
    }

    // Written by the worker's thread and read by the test's, hence atomic.
    std::atomic<QThread*> initThread{nullptr};
    // Released after the answer has been handed over, so a test that acquires it knows the answer
    // is under way without running its own event loop.
    QSemaphore answered;

public slots:
    void answer(const ErrorLambda& callback)
    {
        callReturnLambda(ErrorCodeString(0, objectName()), callback);
        answered.release();
    }
    void answerPair(const PairLambda& callback) { callReturnLambda(ErrorCodeString(7, "pair"), 42, callback); }
    void answerTriple(const TripleLambda& callback) { callReturnLambda(3, QString("three"), 0.5, callback); }
    void answerTo(QObject* context, const ErrorLambda& callback)
    {
        callReturnLambdaWithSender(ErrorCodeString(0, "context"), context, callback);
    }
    // Answers from a timer of its own: the timer is the sender then.
    void answerLater(const ErrorLambda& callback)
    {
        // Both are stored while the requester is still the sender. forwardLambda() has to wrap the
        // callback here, because once the timer fires the sender is the timer.
        pending = callback;
        forwarded = forwardLambda(callback);
        timer->start(0);
    }

protected:
    void _initialize() override
    {
        // With a gate that has no permits, set-up hangs here until the test releases one.
        if (gate)
            gate->acquire();
        initThread = QThread::currentThread();
        // Set-up runs in the new thread, so a timer created here belongs to that thread and can be
        // started from the slots.
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this] {
            // This answer is dropped with a warning, as its sender is the timer; the forwarded one
            // after it still reaches the requester.
            callReturnLambda(ErrorCodeString(1, "via timer"), pending);
            forwarded(ErrorCodeString(0, "forwarded"));
        });
    }

private:
    // Not owned, and it must outlive the set-up that waits on it. Null means no waiting.
    QSemaphore* gate;
    QTimer* timer = nullptr;
    ErrorLambda pending;
    ErrorLambda forwarded;
};

class Requester : public QObject
{
    Q_OBJECT

signals:
    void request(const ErrorLambda& callback);
    void requestPair(const PairLambda& callback);
    void requestTriple(const TripleLambda& callback);
    void requestLater(const ErrorLambda& callback);
};

// What the callbacks saw, always touched in the requester's thread.
struct Answers
{
    QStringList texts;
    QVector<QThread*> threads;

    // The lambda keeps a pointer to this object, which must outlive any callback still under way.
    // init() assigns a new value into the same object, so the address stays valid between tests.
    ErrorLambda collect()
    {
        return [this](const ErrorCodeString& error) {
            texts << error.toString();
            threads << QThread::currentThread();
        };
    }
};

// Diverts Qt's log messages into a list while it is alive and puts the earlier handler back when
// destroyed. The list is static because a message handler is a plain function. It is not cleared,
// so a second capture in the same run would still find the lines of the first.
struct MessageCapture
{
    static inline QMutex mutex;
    static inline QStringList lines;
    QtMessageHandler previous;

    MessageCapture() { previous = qInstallMessageHandler(handler); }
    ~MessageCapture() { qInstallMessageHandler(previous); }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // Messages come from the worker's thread as well as the test's.
        QMutexLocker locker(&mutex);
        lines << message;
    }
    static QStringList matching(const QString& text)
    {
        QMutexLocker locker(&mutex);
        return lines.filter(text);
    }
};
}

class tst_ThreadedWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void blockingStart();
    void startWhileSetUpHangs_data();
    void startWhileSetUpHangs();
    void startsOnce();
    void answerRunsInRequesterThread_data();
    void answerRunsInRequesterThread();
    void answerCarriesSeveralValues();
    void answerToExplicitContext();
    void droppedAnswers_data();
    void droppedAnswers();
    void answerFromWorkerTimer();
    void affinity();

private:
    TestWorker* startedWorker(const QString& name);
    void stop(ThreadedWorker* worker);
    void sync();

    TestWorker* worker = nullptr;
    Requester* requester = nullptr;
    Answers answers;
};

void tst_ThreadedWorker::initTestCase()
{
    qRegisterMetaType<ErrorLambda>("ErrorLambda");
    qRegisterMetaType<PairLambda>("PairLambda");
    qRegisterMetaType<TripleLambda>("TripleLambda");
    QThread::currentThread()->setObjectName("TestMain");
}

void tst_ThreadedWorker::init()
{
    answers = Answers();
    worker = startedWorker("Worker");
    requester = new Requester;
    connect(requester, &Requester::request, worker, &TestWorker::answer);
    connect(requester, &Requester::requestPair, worker, &TestWorker::answerPair);
    connect(requester, &Requester::requestTriple, worker, &TestWorker::answerTriple);
    connect(requester, &Requester::requestLater, worker, &TestWorker::answerLater);
}

void tst_ThreadedWorker::cleanup()
{
    delete requester;
    stop(worker);
}

TestWorker* tst_ThreadedWorker::startedWorker(const QString& name)
{
    auto* started = new TestWorker(name);
    started->startWorker(true);
    return started;
}

// Ends a worker and waits until its thread object is gone. A started worker is deleted in its own
// thread through deleteLater(), and the thread pointer is fetched before that because the worker
// may be destroyed right after. One that was not started is deleted directly.
void tst_ThreadedWorker::stop(ThreadedWorker* stopped)
{
    if (!stopped->hasStarted()) {
        delete stopped;
        return;
    }
    QPointer<QThread> thread = stopped->thread();
    stopped->deleteLater();
    QTRY_VERIFY(thread.isNull());
}

// Answers reach the main thread in the order the worker gave them: once the
// answer to a fresh request is in, any earlier one would be too.
void tst_ThreadedWorker::sync()
{
    // A requester of its own keeps sync() usable after a test has deleted the shared one.
    Requester marker;
    connect(&marker, &Requester::request, worker, &TestWorker::answer);
    bool done = false;
    emit marker.request([&done](const ErrorCodeString&) { done = true; });
    QTRY_VERIFY(done);
}

void tst_ThreadedWorker::blockingStart()
{
    auto* started = new TestWorker("Blocking");
    QVERIFY(!started->hasStarted());
    QCOMPARE(started->startWorker(true), ErrorCodeString());
    QVERIFY(started->hasStarted());
    QVERIFY(started->isInitialized());
    // The blocking start has waited for set-up, so initThread is filled in by now.
    QThread* initThread = started->initThread;
    QVERIFY(initThread != QThread::currentThread());
    QCOMPARE(initThread, started->thread());
    QCOMPARE(initThread->objectName(), QString("Blocking"));
    stop(started);
}

void tst_ThreadedWorker::startWhileSetUpHangs_data()
{
    QTest::addColumn<bool>("blocking");
    QTest::addColumn<qint32>("code");
    QTest::newRow("non-blocking returns at once") << false << qint32(ERR_NONE);
    QTest::newRow("blocking gives up after its limit") << true << qint32(ERR_THREAD_FAILED_TO_START);
}

void tst_ThreadedWorker::startWhileSetUpHangs()
{
    QFETCH(bool, blocking);
    QFETCH(qint32, code);
    // Has no permits, so _initialize() hangs until the release() below. The worker holds a pointer
    // to this local, so set-up has to finish before the test returns.
    QSemaphore gate;
    auto* gated = new TestWorker("Gated", &gate);
    int initialized = 0;
    // The test object as context brings the lambda into this thread, so a plain counter is enough.
    // The QTRY_COMPARE below runs the event loop that delivers the signal.
    connect(gated, &ThreadedWorker::initialized, this, [&initialized] { ++initialized; });
    const ErrorCodeString result = gated->startWorker(blocking, 20);
    QCOMPARE(result.errorCode, code);
    QVERIFY(code == ERR_NONE || result.errorString.contains("\"Gated\""));
    // True even after the blocking start gave up: the thread exists and is still in set-up, so
    // stop() takes its deleteLater() path.
    QVERIFY(gated->hasStarted());
    QVERIFY(!gated->isInitialized());
    // A set-up that finishes late still announces itself.
    gate.release();
    QTRY_COMPARE(initialized, 1);
    QVERIFY(gated->isInitialized());
    stop(gated);
}

void tst_ThreadedWorker::startsOnce()
{
    // Installed before the worker exists and kept past stop(), so that the destructor's message is
    // caught too.
    MessageCapture capture;
    auto* twice = new TestWorker("Twice");
    QCOMPARE(twice->startWorker(true), ErrorCodeString());
    QThread* first = twice->thread();
    QCOMPARE(twice->startWorker(true), ErrorCodeString());
    QCOMPARE(twice->thread(), first);
    // Two calls leave one message between them; the repeated start reports success and keeps the
    // thread.
    QCOMPARE(capture.matching("ThreadedWorker::startWorker").size(), 1);
    QVERIFY(capture.matching("ThreadedWorker::startWorker").first().endsWith(" \"Twice\""));
    stop(twice);
    // stop() has waited for the thread to go, so the destructor has logged by now.
    QCOMPARE(capture.matching("virtual ThreadedWorker::~ThreadedWorker() \"Twice\"").size(), 1);
}

void tst_ThreadedWorker::answerRunsInRequesterThread_data()
{
    QTest::addColumn<bool>("ownThread");
    QTest::newRow("requester in main thread") << false;
    QTest::newRow("requester in a thread of its own") << true;
}

void tst_ThreadedWorker::answerRunsInRequesterThread()
{
    QFETCH(bool, ownThread);
    QThread requesterThread;
    requesterThread.setObjectName("Requesting");
    if (ownThread) {
        requesterThread.start();
        // Called from this thread because it still owns the requester: moveToThread() must run in
        // the object's current thread.
        requester->moveToThread(&requesterThread);
    }
    QMutex mutex;
    QThread* answeredIn = nullptr;
    QString text;
    // Runs in the requesting thread when ownThread is set, while this thread polls the same
    // variables, hence the mutex on both sides.
    const ErrorLambda callback = [&](const ErrorCodeString& error) {
        QMutexLocker locker(&mutex);
        answeredIn = QThread::currentThread();
        text = error.toString();
    };
    // Emits in the requester's own thread: a direct call for the main-thread row, a queued one for
    // the other.
    QMetaObject::invokeMethod(requester, [this, callback] { emit requester->request(callback); });
    QTRY_VERIFY([&] { QMutexLocker locker(&mutex); return answeredIn != nullptr; }());
    QCOMPARE(answeredIn, requester->thread());
    QCOMPARE(text, QString("0: Worker"));
    if (ownThread) {
        // moveToThread() has to run in the thread being left, and blocking makes sure the move is
        // done before quit(). With the requester in the main thread the same blocking call would
        // deadlock, hence the condition. Afterwards cleanup() can delete the requester from the
        // main thread.
        QMetaObject::invokeMethod(requester, [this] { requester->moveToThread(QCoreApplication::instance()->thread()); },
                                  Qt::BlockingQueuedConnection);
        requesterThread.quit();
        requesterThread.wait();
    }
}

void tst_ThreadedWorker::answerCarriesSeveralValues()
{
    QString pair;
    QString triple;
    emit requester->requestPair([&](const ErrorCodeString& error, int value) {
        pair = error.toString() + " " + QString::number(value);
    });
    emit requester->requestTriple([&](int a, const QString& b, double c) {
        triple = QString("%1 %2 %3").arg(a).arg(b).arg(c);
    });
    // Answers keep the order of their requests, so once the triple is here the pair is too and
    // needs no wait of its own.
    QTRY_COMPARE(triple, QString("3 three 0.5"));
    QCOMPARE(pair, QString("7: pair 42"));
}

void tst_ThreadedWorker::answerToExplicitContext()
{
    QObject context;
    // Both calls run in the worker's thread, in this order. The null context must drop its answer,
    // so one text is expected, and still one after sync().
    QMetaObject::invokeMethod(worker, [this, &context] {
        worker->answerTo(&context, answers.collect());
        worker->answerTo(nullptr, answers.collect());
    });
    QTRY_COMPARE(answers.texts, QStringList{"0: context"});
    sync();
    QCOMPARE(answers.texts, QStringList{"0: context"});
    QCOMPARE(answers.threads.first(), QThread::currentThread());
}

void tst_ThreadedWorker::droppedAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("direct call, no sender") << "direct";
    QTest::newRow("requester destroyed before delivery") << "destroyed";
    QTest::newRow("empty callback") << "empty";
}

void tst_ThreadedWorker::droppedAnswers()
{
    QFETCH(QString, how);
    if (how == "direct") {
        // Invoking a lambda leaves answer() without a signal sender, so there is nobody to answer.
        QMetaObject::invokeMethod(worker, [this] { worker->answer(answers.collect()); });
    } else if (how == "destroyed") {
        emit requester->request(answers.collect());
        // The answer is posted but this thread has not run it yet.
        worker->answered.acquire();
        // The pointer is cleared as well, so that cleanup() does not delete the requester a second
        // time.
        delete requester;
        requester = nullptr;
    } else {
        emit requester->request(ErrorLambda());
    }
    sync();
    QVERIFY(answers.texts.isEmpty());
}

void tst_ThreadedWorker::answerFromWorkerTimer()
{
    // The test also fails if this warning does not come, so it shows that the timer's own answer
    // was dropped and is not just late.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropped an answer"));
    emit requester->requestLater(answers.collect());
    QTRY_COMPARE(answers.texts, QStringList{"0: forwarded"});
    sync();
    QCOMPARE(answers.texts, QStringList{"0: forwarded"});
    QCOMPARE(answers.threads.first(), QThread::currentThread());
}

void tst_ThreadedWorker::affinity()
{
    // Run in a thread of its own so that the test's other threads stay unpinned.
    cpu_set_t before;
    cpu_set_t outOfRange;
    cpu_set_t pinned;
    int firstCore = -1;
    // With pid 0 sched_getaffinity() reads the calling thread, so all three masks are taken inside
    // this one. join() makes the results readable outside.
    std::thread([&] {
        sched_getaffinity(0, sizeof(before), &before);
        // Takes the first core this thread is allowed on, since core 0 may be excluded: with cores
        // 2 and 3 allowed the loop stops at 2.
        for (int core = 0; core < CPU_SETSIZE && firstCore < 0; ++core)
            if (CPU_ISSET(core, &before))
                firstCore = core;
        // One past the highest index of glibc's cpu_set_t, which covers 0 to 1023, so the mask
        // must stay as it was.
        ThreadedWorker::setAffinity(1024);
        sched_getaffinity(0, sizeof(outOfRange), &outOfRange);
        ThreadedWorker::setAffinity(firstCore);
        sched_getaffinity(0, sizeof(pinned), &pinned);
    }).join();
    QVERIFY(CPU_EQUAL(&before, &outOfRange));
    QCOMPARE(CPU_COUNT(&pinned), 1);
    QVERIFY(CPU_ISSET(firstCore, &pinned));
}

ORVANE_TEST_GUILESS_MAIN(tst_ThreadedWorker)
#include "tst_ThreadedWorker.moc"
