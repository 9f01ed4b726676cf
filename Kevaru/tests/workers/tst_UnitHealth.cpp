#include "workers/UnitHealth.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>

// The backlight's automatic brightness: the light sensor's voltage as a
// brightness, and the ramp of the duty cycle towards the running mean.
class tst_UnitHealth : public QObject
{
    Q_OBJECT

private slots:
    void brightnessForVoltage_data();
    void brightnessForVoltage();
    void backlightRampsInSmallStepsAndRests();
    void smallDifferenceStartsNoRamp();
};

void tst_UnitHealth::brightnessForVoltage_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("percent");
    QTest::newRow("below 0") << -0.1 << 40.0;
    QTest::newRow("dark") << 0.0 << 40.0;
    QTest::newRow("1.4 V") << 1.4 << 70.0;
    QTest::newRow("2.8 V") << 2.8 << 100.0;
    QTest::newRow("above 2.8 V") << 3.3 << 100.0;
}

void tst_UnitHealth::brightnessForVoltage()
{
    QFETCH(double, volts);
    QFETCH(double, percent);
    QVERIFY(std::fabs(UnitHealth::brightnessFor(volts) - percent) < 1e-9);
}

void tst_UnitHealth::backlightRampsInSmallStepsAndRests()
{
    UnitHealth health;
    double duty = 50.0;
    int samples = 0;
    for (;;) {
        const double next = health.autoBacklight(1.4, duty); // 70 %
        if (next < 0)
            break;
        QVERIFY(std::fabs(next - duty - 0.2) < 1e-9);
        duty = next;
        QVERIFY(++samples < 1000);
    }
    // Steps of 0.2 from 50 towards 70; the ramp rests once within 0.2 (the
    // 99th step lands 0.2 away, give or take the sums' rounding).
    QVERIFY(std::fabs(duty - 70.0) <= 0.2 + 1e-9);
    QVERIFY(samples == 99 || samples == 100);
    // Dark: the mean of the last 15 samples falls to 68 %, not yet 3 away;
    // at 66 % the ramp turns down.
    QCOMPARE(health.autoBacklight(0.0, 70.0), -1.0);
    QVERIFY(std::fabs(health.autoBacklight(0.0, 70.0) - 69.8) < 1e-9);
}

void tst_UnitHealth::smallDifferenceStartsNoRamp()
{
    UnitHealth health;
    QCOMPARE(health.autoBacklight(1.4, 67.1), -1.0); // 2.9 away
    QVERIFY(std::fabs(health.autoBacklight(1.4, 67.0) - 67.2) < 1e-9); // 3 away
}

ORVANE_TEST_GUILESS_MAIN(tst_UnitHealth)
#include "tst_UnitHealth.moc"
