/*
 * Checks a queue of calls that are posted now and run later. runAll() runs what was waiting when
 * it began, once and in posting order. post() returns true when the oldest waiting call has
 * reached the age limit, and then not again until a run has emptied the queue. Time comes from a
 * clock set by hand, so the ages are exact.
 */
#include "Common/drivers/WaitingCalls.h"
#include "helpers/TestRegistry.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
class HandClock : public I_Clock
{
public:
    qint64 nowMs() const override { return now; }
    void sleepMs(qint64 ms) override { now += ms; }
    qint64 now = 0;
};
}

class tst_WaitingCalls : public QObject
{
    Q_OBJECT

private slots:
    void runsEachCallOnceInOrder();
    void callPostedWhileRunningWaitsForNextRun();
    void wakeAskedOnceWhenOldestWaitedTooLong_data();
    void wakeAskedOnceWhenOldestWaitedTooLong();
    void postsFromAnotherThreadAllRun();
};

void tst_WaitingCalls::runsEachCallOnceInOrder()
{
    WaitingCalls calls(std::make_shared<HandClock>());
    QVector<int> ran;
    for (int i = 0; i < 3; ++i)
        calls.post([&ran, i] { ran << i; });
    calls.runAll();
    calls.runAll();
    QCOMPARE(ran, QVector<int>({0, 1, 2}));
}

void tst_WaitingCalls::callPostedWhileRunningWaitsForNextRun()
{
    WaitingCalls calls(std::make_shared<HandClock>());
    QVector<int> ran;
    calls.post([&] {
        ran << 1;
        calls.post([&ran] { ran << 2; });
    });
    calls.runAll();
    QCOMPARE(ran, QVector<int>({1}));
    calls.runAll();
    QCOMPARE(ran, QVector<int>({1, 2}));
}

// Posts at the given times (ms), a run where the time is negative; the
// posts that ask for a wake.
void tst_WaitingCalls::wakeAskedOnceWhenOldestWaitedTooLong_data()
{
    QTest::addColumn<QVector<qint64>>("times");
    QTest::addColumn<QVector<int>>("wakes");
    QTest::newRow("within the limit") << QVector<qint64>{0, 100, 249} << QVector<int>{};
    QTest::newRow("at the limit, once") << QVector<qint64>{0, 100, 250, 300, 900} << QVector<int>{2};
    // The run at index 2 empties the queue, so the age counts from the post at 300. At 500 it is
    // 200 ms, at 550 it reaches 250 and the post at index 5 asks.
    QTest::newRow("a run starts the age again")
        << QVector<qint64>{0, 200, -1, 300, 500, 550} << QVector<int>{5};
    QTest::newRow("asked again after a run") << QVector<qint64>{0, 300, -1, 400, 700} << QVector<int>{1, 4};
    QTest::newRow("an empty run asks nothing") << QVector<qint64>{-1, 1000, 1100} << QVector<int>{};
}

void tst_WaitingCalls::wakeAskedOnceWhenOldestWaitedTooLong()
{
    QFETCH(QVector<qint64>, times);
    QFETCH(QVector<int>, wakes);
    auto clock = std::make_shared<HandClock>();
    WaitingCalls calls(clock, 250);
    QVector<int> asked;
    for (int i = 0; i < times.size(); ++i) {
        // A run uses up an index too, so wakes holds positions in times and not a count of posts.
        if (times[i] < 0) {
            calls.runAll();
            continue;
        }
        clock->now = times[i];
        if (calls.post([] {}))
            asked << i;
    }
    QCOMPARE(asked, wakes);
}

void tst_WaitingCalls::postsFromAnotherThreadAllRun()
{
    WaitingCalls calls(std::make_shared<HandClock>());
    constexpr int posts = 20000;
    // A plain int is enough: the calls run inside runAll(), which is called from this thread
    // alone.
    int ran = 0;
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> poster(QThread::create([&] {
        for (int i = 0; i < posts; ++i)
            calls.post([&ran] { ++ran; });
        done = true;
    }));
    poster->start();
    while (!done)
        calls.runAll();
    poster->wait();
    // Calls posted after the loop's last runAll() are still waiting. The poster has finished, so
    // this run takes the rest.
    calls.runAll();
    QCOMPARE(ran, posts);
}

ORVANE_TEST_GUILESS_MAIN(tst_WaitingCalls)
#include "tst_WaitingCalls.moc"
