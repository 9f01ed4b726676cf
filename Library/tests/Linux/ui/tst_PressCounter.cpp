/*
 * Checks that PressCounter reports a gesture on the press that completes the needed number, with
 * no gap longer than the limit. The helper answers() plays a list of press times and returns one
 * character per press, so that a whole sequence compares as a string. Time comes from a variable
 * that the helper moves, or from a SimClock where the default clock is tested.
 */
#include "Linux/ui/PressCounter.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Sim/SimClock.h"

#include <QTest>

namespace {
constexpr int needed = 5;
constexpr qint64 maxGapMs = 1000;

// "0 100 200" presses at those milliseconds; the answers as "..T" (T: the
// press that completed the gesture).
QString answers(PressCounter& counter, qint64& now, const QString& presses)
{
    QString out;
    for (const QString& at : presses.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The counter's clock lambda reads this same variable by reference, so it must be set
        // before press() is called.
        now = at.toLongLong();
        out += counter.press() ? QLatin1Char('T') : QLatin1Char('.');
    }
    return out;
}
}

class tst_PressCounter : public QObject
{
    Q_OBJECT

private slots:
    void presses_data();
    void presses();
    void defaultsToTheUiClock();
    void newClockStartsAfresh();
};

void tst_PressCounter::presses_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("answers");
    QTest::newRow("five quick presses") << "0 100 200 300 400" << "....T";
    QTest::newRow("four are not enough") << "0 100 200 300" << "....";
    QTest::newRow("a gap of exactly the limit still counts") << "0 1000 2000 3000 4000" << "....T";
    // From 300 to 1301 is 1001 ms, one over the limit, so the press at 1301 is the first of a new
    // five and the one at 1700 completes it.
    QTest::newRow("a longer gap starts again") << "0 100 200 300 1301 1400 1500 1600 1700" << "........T";
    QTest::newRow("the count restarts after a gesture") << "0 1 2 3 4 5 6 7 8 9" << "....T....T";
    QTest::newRow("a press at time zero counts as the first") << "0 0 0 0 0" << "....T";
    QTest::newRow("slow presses never complete") << "0 2000 4000 6000 8000 10000" << "......";
}

void tst_PressCounter::presses()
{
    QFETCH(QString, presses);
    QFETCH(QString, answers);
    qint64 now = 0;
    PressCounter counter(needed, maxGapMs, [&now] { return now; });
    // The fetched column hides the helper of the same name, hence the leading colons.
    QCOMPARE(::answers(counter, now, presses), answers);
}

void tst_PressCounter::defaultsToTheUiClock()
{
    auto clock = std::make_shared<SimClock>();
    clock->advance(100000);
    UiElapsedTimer::setClock(clock);
    PressCounter counter(2, maxGapMs);
    QVERIFY(!counter.press());
    // One millisecond too late: this press becomes a new first one, and the next, exactly 1000 ms
    // later, completes the pair.
    clock->advance(maxGapMs + 1);
    QVERIFY(!counter.press());
    clock->advance(maxGapMs);
    QVERIFY(counter.press());
    // The clock was set for all users of UiElapsedTimer, not just for this counter, so it is taken
    // out again.
    UiElapsedTimer::setClock(nullptr);
}

void tst_PressCounter::newClockStartsAfresh()
{
    qint64 now = 0;
    PressCounter counter(needed, maxGapMs, [&now] { return now; });
    QCOMPARE(answers(counter, now, QStringLiteral("0 1 2 3")), QStringLiteral("...."));
    // Four presses are already counted; without a fresh start the press at 4 would complete the
    // gesture instead of the one at 8.
    counter.setClock([&now] { return now; });
    QCOMPARE(answers(counter, now, QStringLiteral("4 5 6 7 8")), QStringLiteral("....T"));
}

ORVANE_TEST_MAIN(tst_PressCounter)
#include "tst_PressCounter.moc"
