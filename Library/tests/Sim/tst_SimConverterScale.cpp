#include "helpers/TestRegistry.h"

#include "Sim/SimConverterScale.h"
#include "Sim/SimRotatingPhasor.h"

#include <QTest>

#include <algorithm>
#include <cmath>

class tst_SimConverterScale : public QObject
{
    Q_OBJECT

private slots:
    void countsAsTheLibraryRounds_data();
    void countsAsTheLibraryRounds();
    void phasorStaysOnTheExactAngle_data();
    void phasorStaysOnTheExactAngle();
};

void tst_SimConverterScale::countsAsTheLibraryRounds_data()
{
    QTest::addColumn<double>("counts");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("below half") << 0.49999999999999994;
    QTest::newRow("half rounds away") << 0.5;
    QTest::newRow("minus half rounds away") << -0.5;
    QTest::newRow("2.5 away, not to even") << 2.5;
    QTest::newRow("-2.5 away, not to even") << -2.5;
    QTest::newRow("just below a whole") << std::nextafter(7.0, 0.0);
    QTest::newRow("large fraction") << 4194303.5;
    QTest::newRow("top count") << 8388607.0;
    QTest::newRow("half above the top clips") << 8388607.5;
    QTest::newRow("bottom count") << -8388608.0;
    QTest::newRow("just above the bottom's half") << -8388608.4;
    QTest::newRow("half below the bottom clips") << -8388608.5;
    QTest::newRow("far beyond the top") << 1e12;
    QTest::newRow("far beyond the bottom") << -1e12;
}

// The in-place rounding must give what std::round and the clip gave.
void tst_SimConverterScale::countsAsTheLibraryRounds()
{
    QFETCH(double, counts);
    QCOMPARE(SimConverterScale::countsPerAmp * SimConverterScale::ampsPerCount, 1.0);
    const double amps = counts / SimConverterScale::countsPerAmp;
    // What the converter sees: the row's value, or (at the top) the nearest
    // value amps can reach.
    const double seen = amps * SimConverterScale::countsPerAmp;
    QVERIFY(std::abs(seen - counts) <= 1e-8);
    const auto expected = [](double value) { return qint32(std::clamp(std::round(value), -8388608.0, 8388607.0)); };
    QCOMPARE(SimConverterScale::toCounts(amps, false), expected(seen));
    QCOMPARE(SimConverterScale::toCounts(-amps, false), expected(-seen));
}

void tst_SimConverterScale::phasorStaysOnTheExactAngle_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("startSeconds");
    QTest::newRow("60 Hz line, 256 a cycle") << 60.0 << 15360.0 << 0.0;
    QTest::newRow("50 Hz line, an hour in") << 50.0 << 12800.0 << 3600.0;
    QTest::newRow("off-grid rate") << 59.3 << 14999.0 << 12.25;
}

// Over many anchors the rotated phasor stays within a hundredth of a count
// of a full-scale sine at each sample's time (itself rounded to the
// double's grain, which an hour in is worth a thousandth of a count), and
// a jump in time is taken afresh.
void tst_SimConverterScale::phasorStaysOnTheExactAngle()
{
    QFETCH(double, frequency);
    QFETCH(double, rate);
    QFETCH(double, startSeconds);
    const double omega = 2 * M_PI * frequency;
    const auto angle = [omega](double t) { return omega * t; };
    const double dt = 1 / rate;
    const double fullScale = 8388607;
    SimRotatingPhasor phasor;
    double worst = 0;
    for (int k = 0; k < 20000; ++k) {
        const double t = k == 10000 ? startSeconds + 5.0 : startSeconds + k * dt;
        double c = 0;
        double s = 0;
        phasor.at(t, dt, omega, angle, c, s);
        worst = std::max({worst, std::abs(c - std::cos(angle(t))), std::abs(s - std::sin(angle(t)))});
        if (k == 10000)
            QCOMPARE(s, std::sin(angle(t)));
    }
    QVERIFY2(worst * fullScale < 1e-2, qPrintable(QString::number(worst * fullScale)));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimConverterScale)
#include "tst_SimConverterScale.moc"
