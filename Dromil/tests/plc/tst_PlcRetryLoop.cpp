/*
 * Checks how PlcRetryLoop repeats a request while the charger answers busy. A counting lambda
 * plays the charger: it returns busy a set number of times and then one other answer. The tests
 * compare the answer handed back, the number of calls made and the pauses the RecordingClock
 * noted, once with the limit of 400 attempts and once without a limit.
 */
#include "workers/PlcRetryLoop.h"
#include "helpers/TestRegistry.h"
#include "plc/helpers/RecordingClock.h"

#include <QTest>

namespace {
const ErrorCodeString busy(ERR_BUSY, "EVSE is still processing cable check");
const ErrorCodeString timeout(ERR_CUSTOM_MSG, "Timed out trying to cable check!");
}

class tst_PlcRetryLoop : public QObject
{
    Q_OBJECT

private slots:
    void bounded_data();
    void bounded();
    void unboundedAsksUntilNotBusy();
};

void tst_PlcRetryLoop::bounded_data()
{
    QTest::addColumn<int>("busyAnswers");
    QTest::addColumn<ErrorCodeString>("then");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<int>("attempts");
    QTest::newRow("success at once") << 0 << ErrorCodeString() << ErrorCodeString() << 1;
    QTest::newRow("399 busy, then success") << 399 << ErrorCodeString() << ErrorCodeString() << 400;
    QTest::newRow("400 busy") << 400 << ErrorCodeString() << timeout << 400;
    QTest::newRow("another failure ends at once") << 0 << ErrorCodeString(2, "Charger has shutdown!")
                                                  << ErrorCodeString(2, "Charger has shutdown!") << 1;
    // Three busy answers and then code -4 make 4 attempts: a code other than busy ends the loop
    // and comes back unchanged.
    QTest::newRow("a codec failure ends at once") << 3 << ErrorCodeString(-4, QString())
                                                  << ErrorCodeString(-4, QString()) << 4;
    // A success on attempt 400 still counts, as the 399 row shows, but a failure there is replaced
    // by the time-out answer.
    QTest::newRow("the 400th failure is the time-out whatever its code")
        << 399 << ErrorCodeString(2, "Charger has shutdown!") << timeout << 400;
}

void tst_PlcRetryLoop::bounded()
{
    QFETCH(int, busyAnswers);
    QFETCH(ErrorCodeString, then);
    QFETCH(ErrorCodeString, result);
    QFETCH(int, attempts);
    RecordingClock clock;
    PlcRetryLoop loop(clock);
    int asked = 0;
    // The count goes up before the comparison, so with busyAnswers at 3 calls 1 to 3 are busy and
    // call 4 returns then.
    const ErrorCodeString answer = loop.run([&] { return ++asked <= busyAnswers ? busy : then; }, timeout);
    QCOMPARE(answer, result);
    QCOMPARE(asked, attempts);
    // A pause between attempts, none after the last.
    QCOMPARE(clock.countOf(PlcRetryLoop::pauseMs), attempts - 1);
}

void tst_PlcRetryLoop::unboundedAsksUntilNotBusy()
{
    RecordingClock clock;
    PlcRetryLoop loop(clock);
    int asked = 0;
    const ErrorCodeString forced(2, "Forced to cancel communication!");
    // 1000 busy answers go well past the 400 of run(), so a limit applied here by mistake would
    // end the loop before forced is reached.
    QCOMPARE(loop.runUnbounded([&] { return ++asked <= 1000 ? busy : forced; }), forced);
    QCOMPARE(asked, 1001);
    QCOMPARE(clock.countOf(PlcRetryLoop::pauseMs), 1000);
}

ORVANE_TEST_GUILESS_MAIN(tst_PlcRetryLoop)
#include "tst_PlcRetryLoop.moc"
