/*
 * Checks the running sum, average, sample deviation and relative errors of an unbounded calculator
 * and of its ring version, which keeps the last N values. Values go in one at a time through
 * computeStats, and the getters are then compared with hand-worked numbers or with directStats,
 * which recomputes from the raw list. Slots ending in _data fill a table, and Qt Test runs the
 * slot of the matching name once per row. The calculators are local to their slot, so no state
 * passes from one test to the next.
 */
#include "Common/drivers/math/BufferedStatsCalculator.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"
#include "Common/drivers/math/StatsCalculator.h"

#include <QTest>

#include <cmath>
#include <random>

namespace {
// Takes the base class by reference, yet the ring tests expect their buffer to fill through it.
// They pass only while computeStats is dispatched virtually to the ring.
void feed(StatsCalculator& stats, const QVector<double>& values)
{
    for (double value : values)
        stats.computeStats(value);
}

// Two-pass mean and sample deviation, computed from scratch.
void directStats(const QVector<double>& values, double& mean, double& stdev)
{
    mean = 0;
    for (double v : values)
        mean += v;
    // Needs at least one value: an empty list would make this 0 / 0, which is not a number.
    mean /= values.size();
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    // Dividing by n - 1 gives the sample deviation, so a single value has to be caught first or it
    // would be 0 / 0. For 1, 2, 3 the squares add up to 2 and the result is sqrt(2 / 2) = 1.
    stdev = values.size() < 2 ? 0 : std::sqrt(squares / (values.size() - 1));
}
}

// Q_OBJECT in a .cpp file means the moc output has to be included at the end of that same file, or
// the class will not link.
class tst_StatsCalculator : public QObject
{
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void relativeErrors_data();
    void relativeErrors();
    void clearAndExpected();
    void ringKeepsLastValues();
    void ringSizeAtLeastOne_data();
    void ringSizeAtLeastOne();
    void clearedRingCountsOnlyNewValues();
    void ringMatchesDirectComputation_data();
    void ringMatchesDirectComputation();
    void ringRecoversOnceANonFiniteValueLeaves_data();
    void ringRecoversOnceANonFiniteValueLeaves();
};

void tst_StatsCalculator::summary_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("num");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("avg");
    QTest::addColumn<double>("stdev");
    QTest::newRow("none")      << QVector<double>{} << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("one")       << QVector<double>{5} << 1 << 5.0 << 5.0 << 0.0;
    QTest::newRow("1 2 3")     << QVector<double>{1, 2, 3} << 3 << 6.0 << 2.0 << 1.0;
    // The mean is -20 / 4 = -5, the deviations are 3, 1, -1 and -3, and their squares add up to
    // 20, divided by n - 1 = 3.
    QTest::newRow("negatives") << QVector<double>{-2, -4, -6, -8} << 4 << -20.0 << -5.0
                               << std::sqrt(20.0 / 3);
}

// The same values give the same summary whether or not the ring is deep enough to hold them.
void tst_StatsCalculator::summary()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, num);
    QFETCH(double, sum);
    QFETCH(double, avg);
    QFETCH(double, stdev);
    StatsCalculator all;
    // Ten slots are more than the longest row of four values needs, so nothing is overwritten
    // here.
    BufferedStatsCalculator ring(10);
    for (StatsCalculator* stats : {static_cast<StatsCalculator*>(&all),
                                   static_cast<StatsCalculator*>(&ring)}) {
        feed(*stats, values);
        QCOMPARE(stats->getNum(), num);
        QCOMPARE(stats->getSum(), sum);
        QCOMPARE(stats->getAvg(), avg);
        // qFuzzyCompare is relative, so against 0 it accepts nothing but an exact 0. Adding 1 to
        // both sides turns it into a small absolute tolerance for the rows that expect 0.
        QVERIFY(qFuzzyCompare(1 + stats->getStdev(), 1 + stdev));
    }
}

void tst_StatsCalculator::relativeErrors_data()
{
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("ppm");
    QTest::newRow("on target")  << 2.0 << 0.0 << 0.0;
    // The values fed are 1, 2, 3 with average 2, so the error is (2 - 4) / 4 = -50 percent. The
    // row below gives (2 - 1.6) / 1.6 = 25 percent.
    QTest::newRow("half")       << 4.0 << -50.0 << -500000.0;
    QTest::newRow("above")      << 1.6 << 25.0 << 250000.0;
}

void tst_StatsCalculator::relativeErrors()
{
    QFETCH(double, expected);
    QFETCH(double, percent);
    QFETCH(double, ppm);
    StatsCalculator stats;
    stats.clearStats(expected);
    feed(stats, {1, 2, 3});
    QVERIFY(qFuzzyCompare(1 + stats.getPercentError(), 1 + percent));
    QVERIFY(qFuzzyCompare(1 + stats.getErrorPpm(), 1 + ppm));
    // The same in every row, because the deviation is taken relative to the measured average and
    // not to the expected value: 1 / 2 is 500000 ppm.
    QCOMPARE(stats.getStdevPpm(), 500000.0);
}

void tst_StatsCalculator::clearAndExpected()
{
    StatsCalculator stats;
    QCOMPARE(stats.getExpected(), 1.0);
    QCOMPARE(BufferedStatsCalculator(4).getExpected(), 1.0);
    feed(stats, {4, 6});
    // Changing the expected value keeps the two values already counted: the average 5 against 4 is
    // 25 percent high.
    stats.updateExpected(4);
    QCOMPARE(stats.getNum(), 2);
    QCOMPARE(stats.getPercentError(), 25.0);
    stats.clearStats(7);
    QCOMPARE(stats.getNum(), 0);
    QCOMPARE(stats.getSum(), 0.0);
    QCOMPARE(stats.getExpected(), 7.0);
    // Anything left over from 4 and 6 would show here. With 1 and 3 alone the squares add up to 2
    // and n - 1 is 1.
    feed(stats, {1, 3});
    QCOMPARE(stats.getStdev(), std::sqrt(2.0));
}

void tst_StatsCalculator::ringKeepsLastValues()
{
    BufferedStatsCalculator ring(3);
    feed(ring, {1, 2, 3, 4});
    // The fourth value wraps round and replaces the oldest in slot 0, so the buffer is in slot
    // order, not in order of arrival. The index names the slot to be written next.
    QCOMPARE(ring.getBuffer(), (QVector<double>{4, 2, 3}));
    QCOMPARE(ring.getIndex(), 1);
    QCOMPARE(ring.getNum(), 3);
    QCOMPARE(ring.getAvg(), 3.0);
    QCOMPARE(ring.getStdev(), 1.0);
}

void tst_StatsCalculator::ringSizeAtLeastOne_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("zero")     << 0;
    QTest::newRow("negative") << -5;
}

void tst_StatsCalculator::ringSizeAtLeastOne()
{
    QFETCH(int, size);
    BufferedStatsCalculator ring(size);
    QCOMPARE(ring.getBufferSize(), 1);
    ring.resizeBuffer(4);
    ring.updateExpected(2);
    feed(ring, {1, 2});
    // Resizing raises the size to 1 and forgets the values and the position, but the expected
    // value 2 survives it.
    ring.resizeBuffer(size);
    QCOMPARE(ring.getBufferSize(), 1);
    QCOMPARE(ring.getNum(), 0);
    QCOMPARE(ring.getIndex(), 0);
    QCOMPARE(ring.getExpected(), 2.0);
    feed(ring, {8, 9});
    QCOMPARE(ring.getNum(), 1);
    QCOMPARE(ring.getAvg(), 9.0);
}

void tst_StatsCalculator::clearedRingCountsOnlyNewValues()
{
    BufferedStatsCalculator ring(3);
    feed(ring, {10, 20, 30, 40});
    ring.clearStats(5);
    // Clearing resets the count and the index but leaves the old numbers in the buffer, so the
    // count, not the buffer, tells which slots are valid.
    QCOMPARE(ring.getBuffer(), (QVector<double>{40, 20, 30}));
    QCOMPARE(ring.getIndex(), 0);
    feed(ring, {1, 2, 3, 4, 5});
    QCOMPARE(ring.getNum(), 3);
    // The last three values are 3 + 4 + 5 = 12. Subtracting the stale 40, 20 and 30 while their
    // slots are refilled would spoil this sum.
    QCOMPARE(ring.getSum(), 12.0);
    QCOMPARE(ring.getExpected(), 5.0);
}

void tst_StatsCalculator::ringMatchesDirectComputation_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("1")  << 1;
    QTest::newRow("7")  << 7;
    QTest::newRow("60") << 60;
}

// Thousands of values through the ring: the sums kept by subtraction must
// still describe exactly the last values held.
void tst_StatsCalculator::ringMatchesDirectComputation()
{
    QFETCH(int, size);
    // The fixed seed repeats the same stream on each run, so a failure can be reproduced.
    std::mt19937 gen(42);
    std::normal_distribution<double> noise(120.0, 0.5);
    BufferedStatsCalculator ring(size);
    QVector<double> stream;
    for (int i = 0; i < 5000; ++i) {
        stream.append(noise(gen));
        ring.computeStats(stream.last());
    }
    double mean = 0;
    double stdev = 0;
    directStats(stream.mid(stream.size() - size), mean, stdev);
    QCOMPARE(ring.getNum(), size);
    QVERIFY(std::abs(ring.getAvg() - mean) < 1e-9);
    // The bound is wider than for the average because a square root magnifies rounding near zero:
    // an error of 1e-12 in the variance can become 1e-6 in the deviation.
    QVERIFY2(std::abs(ring.getStdev() - stdev) < 1e-5,
             qPrintable(QString("%1 vs %2").arg(ring.getStdev()).arg(stdev)));
}

void tst_StatsCalculator::ringRecoversOnceANonFiniteValueLeaves_data()
{
    QTest::addColumn<double>("bad");
    QTest::newRow("not a number") << std::nan("");
    QTest::newRow("infinite") << HUGE_VAL;
}

// A zero TUT RMS gives one non-finite comparison; the averages of the last
// values must be whole again once it has left the ring, values and angles alike.
void tst_StatsCalculator::ringRecoversOnceANonFiniteValueLeaves()
{
    QFETCH(double, bad);
    BufferedStatsCalculator ring(3);
    BufferedStatsCalculatorPhase angles(3, false);
    // The bad value goes in first and the ring is exactly full after three, so the next value
    // pushes it out.
    for (double value : {bad, 1.0, 2.0}) {
        ring.computeStats(value);
        angles.computeStats(value);
    }
    QVERIFY(!std::isfinite(ring.getAvg()));
    // Subtraction cannot remove the bad value from a sum, since infinity minus infinity is again
    // not a number; the sums have to become finite some other way. At the end the ring holds 4, 5,
    // 6 with average 5.
    for (double value : {3.0, 4.0, 5.0, 6.0}) {
        ring.computeStats(value);
        angles.computeStats(value);
    }
    QCOMPARE(ring.getNum(), 3);
    QCOMPARE(ring.getAvg(), 5.0);
    QVERIFY(std::abs(angles.getAvg() - 5.0) < 1e-9);
}

ORVANE_TEST_GUILESS_MAIN(tst_StatsCalculator)
#include "tst_StatsCalculator.moc"
