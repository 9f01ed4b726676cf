/*
 * Checks the average, spread and error of angles in degrees, where 359 and 1 are neighbours and
 * results are wrapped into either 0..360 or -180..180. An unbounded calculator and a ring of the
 * last N angles are fed the same way, through computeStats, and compared with known results or
 * with each other. The range is chosen in the constructor and can be switched later on the ring.
 * Rows from the _data slots drive the tests of the matching name, and each test builds its own
 * calculators.
 */
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/math/StatsCalculatorPhase.h"

#include <QTest>

#include <cmath>
#include <random>

namespace {
// As the ring is passed as its base class, the ring tests rely on computeStats being virtual.
void feed(StatsCalculatorPhase& stats, const QVector<double>& angles)
{
    for (double angle : angles)
        stats.computeStats(angle);
}

// Equal as angles and within the expected range: 359.9999999 is not 0 here.
bool sameAngle(double got, double want)
{
    // The difference is deliberately not wrapped, so a result at the wrong end of the range fails
    // even when it is the same direction.
    return std::abs(got - want) < 1e-9;
}
}

class tst_StatsCalculatorPhase : public QObject
{
    Q_OBJECT

private slots:
    void average_data();
    void average();
    void stdev_data();
    void stdev();
    void expectedAndError_data();
    void expectedAndError();
    void ringKeepsLastAngles();
    void ringSizeAtLeastOne();
    void ringMatchesFreshCalculator();
};

void tst_StatsCalculatorPhase::average_data()
{
    QTest::addColumn<QVector<double>>("angles");
    QTest::addColumn<bool>("zeroTo360");
    QTest::addColumn<double>("avg");
    QTest::newRow("none")                 << QVector<double>{} << true << 0.0;
    // A plain arithmetic mean would give 180, the opposite direction.
    QTest::newRow("across zero 0..360")   << QVector<double>{359, 1} << true << 0.0;
    QTest::newRow("across zero -180..180") << QVector<double>{359, 1} << false << 0.0;
    // The signed range includes -180 but not 180, so the mean direction of 170 and -170 comes out
    // as -180. With 0..360 the same direction is 180.
    QTest::newRow("across 180 signed")    << QVector<double>{170, -170} << false << -180.0;
    QTest::newRow("across 180 0..360")    << QVector<double>{170, -170} << true << 180.0;
    QTest::newRow("plain")                << QVector<double>{10, 20, 30} << true << 20.0;
    QTest::newRow("negative in 0..360")   << QVector<double>{-90} << true << 270.0;
    QTest::newRow("270 signed")           << QVector<double>{270} << false << -90.0;
    // 725 is 5 after two turns and -715 is 5 after adding two, so both count as the same angle.
    QTest::newRow("turns ignored")        << QVector<double>{725, -715} << true << 5.0;
}

// The ring, deep enough for all angles, must agree with the unbounded calculator.
void tst_StatsCalculatorPhase::average()
{
    QFETCH(QVector<double>, angles);
    QFETCH(bool, zeroTo360);
    QFETCH(double, avg);
    StatsCalculatorPhase all(zeroTo360);
    BufferedStatsCalculatorPhase ring(8, zeroTo360);
    for (StatsCalculatorPhase* stats : {&all, static_cast<StatsCalculatorPhase*>(&ring)}) {
        feed(*stats, angles);
        QCOMPARE(stats->getNum(), angles.size());
        QVERIFY2(sameAngle(stats->getAvg(), avg), qPrintable(QString::number(stats->getAvg(), 'g', 17)));
    }
}

void tst_StatsCalculatorPhase::stdev_data()
{
    QTest::addColumn<QVector<double>>("angles");
    QTest::addColumn<double>("stdev");
    QTest::newRow("single")    << QVector<double>{42} << 0.0;
    QTest::newRow("identical") << QVector<double>{30, 30, 30} << 0.0;
    // The mean of the two unit vectors is (0.5, 0.5), whose squared length is 0.5. The sample
    // variances of x and y add up to 1, which gives the 1.5, and the result is about 54.7 degrees.
    QTest::newRow("0 and 90")  << QVector<double>{0, 90}
                               << std::acos(std::sqrt(0.5) / std::sqrt(1.5)) * 180 / M_PI;
    // These two cancel exactly in floating point: no mean vector is left.
    QTest::newRow("opposite, exact cancel") << QVector<double>{30, -150} << 90.0;
    // The sine of 180 degrees in radians is about 1e-16 in floating point and not 0, so a tiny
    // mean vector remains. It has to give the same 90 degrees as no vector at all.
    QTest::newRow("opposite, near cancel")  << QVector<double>{0, 180} << 90.0;
}

void tst_StatsCalculatorPhase::stdev()
{
    QFETCH(QVector<double>, angles);
    QFETCH(double, stdev);
    StatsCalculatorPhase stats(true);
    feed(stats, angles);
    // One-pass sums leave a rounding floor of about 1e-6 degrees.
    QVERIFY2(std::abs(stats.getStdev() - stdev) < 1e-5,
             qPrintable(QString::number(stats.getStdev(), 'g', 17)));
}

void tst_StatsCalculatorPhase::expectedAndError_data()
{
    QTest::addColumn<bool>("zeroTo360");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("storedExpected");
    QTest::addColumn<double>("error");
    // The average of the angles fed below is 10.
    QTest::newRow("0..360 past a turn")  << true << 370.0 << 10.0 << 0.0;
    // The error is average minus expected, wrapped into the chosen range: 10 - 350 = -340 becomes
    // 20. In the next row 10 - 20 = -10 becomes 350.
    QTest::newRow("0..360 behind")       << true << 350.0 << 350.0 << 20.0;
    QTest::newRow("0..360 ahead")        << true << 20.0 << 20.0 << 350.0;
    QTest::newRow("signed ahead")        << false << 20.0 << 20.0 << -10.0;
    // The expected value is itself wrapped when stored, 190 to -170. The error is then 10 + 170 =
    // 180, which the signed range writes as -180.
    QTest::newRow("signed wraps")        << false << 190.0 << -170.0 << -180.0;
}

void tst_StatsCalculatorPhase::expectedAndError()
{
    QFETCH(bool, zeroTo360);
    QFETCH(double, expected);
    QFETCH(double, storedExpected);
    QFETCH(double, error);
    StatsCalculatorPhase cleared(zeroTo360);
    QCOMPARE(cleared.getExpected(), 0.0);
    // Both ways of setting the expected value must wrap it alike, so one calculator uses
    // clearStats, the other updateExpected, and the same checks run on both.
    cleared.clearStats(expected);
    StatsCalculatorPhase updated(zeroTo360);
    updated.updateExpected(expected);
    for (StatsCalculatorPhase* stats : {&cleared, &updated}) {
        QCOMPARE(stats->getExpected(), storedExpected);
        feed(*stats, {5, 15});
        QVERIFY2(sameAngle(stats->getError(), error),
                 qPrintable(QString::number(stats->getError(), 'g', 17)));
    }
}

void tst_StatsCalculatorPhase::ringKeepsLastAngles()
{
    BufferedStatsCalculatorPhase ring(2, false);
    feed(ring, {0, 90, 180});
    // 180 replaces the oldest angle, 0. The buffer keeps it as it was fed, although results in the
    // signed range would read -180.
    QCOMPARE(ring.getBuffer(), (QVector<double>{180, 90}));
    QCOMPARE(ring.getIndex(), 1);
    QCOMPARE(ring.getNum(), 2);
    QVERIFY(sameAngle(ring.getAvg(), 135));
    // Switching the range wraps later results only; the expected value stays.
    ring.updateExpected(-90);
    ring.use0To360(true);
    QCOMPARE(ring.getExpected(), -90.0);
    QVERIFY(sameAngle(ring.getAvg(), 135));
    // This replaces the 90 in slot 1, leaving 180 and -90. Their mean direction is 225 in the new
    // range; in the signed one it would be -135.
    feed(ring, {-90});
    QVERIFY(sameAngle(ring.getAvg(), 225));
}

void tst_StatsCalculatorPhase::ringSizeAtLeastOne()
{
    BufferedStatsCalculatorPhase ring(0, true);
    QCOMPARE(ring.getBufferSize(), 1);
    ring.resizeBuffer(3);
    ring.updateExpected(45);
    feed(ring, {10, 20});
    ring.resizeBuffer(-1);
    QCOMPARE(ring.getBufferSize(), 1);
    QCOMPARE(ring.getNum(), 0);
    QCOMPARE(ring.getIndex(), 0);
    QCOMPARE(ring.getExpected(), 45.0);
    feed(ring, {100, 200});
    QCOMPARE(ring.getNum(), 1);
    QVERIFY(sameAngle(ring.getAvg(), 200));
    // QCOMPARE against 0.0 needs an exact zero, so a lone angle may not leave any rounding
    // remainder in the deviation.
    QCOMPARE(ring.getStdev(), 0.0);
}

// Angles taken out of the sums must leave exactly the last N in them.
void tst_StatsCalculatorPhase::ringMatchesFreshCalculator()
{
    std::mt19937 gen(7);
    std::normal_distribution<double> jitter(0.0, 3.0);
    BufferedStatsCalculatorPhase ring(15, true);
    QVector<double> stream;
    for (int i = 0; i < 3000; ++i) {
        // The angles scatter around 358, so many cross zero, and i % 3 - 1 moves them by -1, 0 or
        // 1 turns: about -2, 358 and 718. None of this may matter to the result.
        stream.append(358 + jitter(gen) + 360 * (i % 3 - 1));
        ring.computeStats(stream.last());
    }
    StatsCalculatorPhase fresh(true);
    // The fresh calculator has never removed an angle, so a difference between the two is the
    // drift the ring gathered over 2985 removals.
    feed(fresh, stream.mid(stream.size() - 15));
    QCOMPARE(ring.getNum(), 15);
    QVERIFY(std::abs(ring.getAvg() - fresh.getAvg()) < 1e-9);
    QVERIFY(std::abs(ring.getStdev() - fresh.getStdev()) < 1e-6);
}

ORVANE_TEST_GUILESS_MAIN(tst_StatsCalculatorPhase)
#include "tst_StatsCalculatorPhase.moc"
