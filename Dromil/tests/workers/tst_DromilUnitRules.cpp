/*
 * Feeds hand-made runs of readings to the unit's rules and compares the answers. Apart from the
 * static targetFor, the rules are objects that remember earlier reports, so each test builds its
 * own and the order of the reports is part of the case. Thermal, battery and fan answers are
 * gathered into a string with one character per report, which also shows the report a change fell
 * on. The backlight rule is told the current duty by its caller.
 */
#include "helpers/TestRegistry.h"
#include "workers/BacklightRule.h"
#include "workers/BatteryRule.h"
#include "workers/FanRule.h"
#include "workers/GpsClockRule.h"
#include "workers/ThermalRule.h"

#include <QTest>

#include <cmath>

namespace {
DromilTemperatures withSom(double degC)
{
    DromilTemperatures temps;
    temps.som = degC;
    return temps;
}
}

// The rules the charger tester judges its own reports by, fed report by
// report; each row is a run of reports and the verdict after each one.
class tst_DromilUnitRules : public QObject
{
    Q_OBJECT

private slots:
    void thermal_data();
    void thermal();
    void battery_data();
    void battery();
    void fan_data();
    void fan();
    void gpsClock_data();
    void gpsClock();
    void backlightTarget_data();
    void backlightTarget();
    void backlightCreepsTowardsTheAverage();
    void backlightSmallChangeStartsNothing();
    void backlightManualLevel();
};

void tst_DromilUnitRules::thermal_data()
{
    QTest::addColumn<QList<double>>("reports");
    QTest::addColumn<QString>("changes"); // per report: '-' none, 'H' became hot, 'C' became cool
    QTest::newRow("three above the cut-off") << QList<double>{101, 101, 101, 101} << "--H-";
    // The reports have to come in a row: 99 clears the two before it, so hot comes with the sixth
    // report.
    QTest::newRow("a cool report starts the count again") << QList<double>{101, 101, 99, 101, 101, 101} << "-----H";
    QTest::newRow("exactly the cut-off is not hot") << QList<double>{100, 100, 100} << "---";
    // Becoming hot takes three reports, becoming cool takes one: 90 and 80 change nothing and 79.9
    // answers at once.
    QTest::newRow("cool again only under the restore limit")
        << QList<double>{101, 101, 101, 90, 80, 79.9, 101} << "--H--C-";
}

void tst_DromilUnitRules::thermal()
{
    QFETCH(QList<double>, reports);
    QFETCH(QString, changes);
    ThermalRule rule;
    QString seen;
    for (double degC : reports) {
        switch (rule.report(withSom(degC), 100.0, 80.0)) {
        case ThermalRule::Change::None: seen += '-'; break;
        case ThermalRule::Change::BecameHot: seen += 'H'; break;
        case ThermalRule::Change::BecameCool: seen += 'C'; break;
        }
    }
    QCOMPARE(seen, changes);
}

void tst_DromilUnitRules::battery_data()
{
    // Reports as percent; a negative one is that percent while charging.
    QTest::addColumn<QList<double>>("reports");
    QTest::addColumn<QString>("changes"); // '-' none, 'L' became low, 'E' enough again
    QTest::newRow("three low reports") << QList<double>{4, 4, 4, 4} << "--L-";
    // Charging counts as good even at 4 %. The ninth such report, the twelfth of the run, ends the
    // low state; becoming low takes three.
    QTest::newRow("nine charging reports") << QList<double>{4, 4, 4, -4, -4, -4, -4, -4, -4, -4, -4, -4}
                                           << "--L--------E";
    // Four good reports are lost to the single 4 %, so the nine are counted again from there and
    // end at report 17.
    QTest::newRow("a low report among the good ones starts again")
        << QList<double>{4, 4, 4, 25, 25, 25, 25, 4, 25, 25, 25, 25, 25, 25, 25, 25, 25}
        << "--L-------------E";
    QTest::newRow("20 % is good") << QList<double>{20, 20, 20} << "---";
}

void tst_DromilUnitRules::battery()
{
    QFETCH(QList<double>, reports);
    QFETCH(QString, changes);
    BatteryRule rule;
    QString seen;
    for (double report : reports) {
        BatteryInfo battery;
        battery.charging = report < 0;
        battery.percentCharge = qAbs(report);
        switch (rule.report(battery)) {
        case BatteryRule::Change::None: seen += '-'; break;
        case BatteryRule::Change::BecameLow: seen += 'L'; break;
        case BatteryRule::Change::BecameEnough: seen += 'E'; break;
        }
    }
    QCOMPARE(seen, changes);
}

void tst_DromilUnitRules::fan_data()
{
    QTest::addColumn<QList<double>>("amps");
    QTest::addColumn<QList<double>>("boardDegC");
    QTest::addColumn<QString>("running"); // per tick: '1' on, '0' off
    // 300 A switches on and it takes less than 250 A to switch off, so 260 and 250 keep a running
    // fan running.
    QTest::newRow("on from 300 A, on at 260 A, off at 249 A")
        << QList<double>{299, 300, 260, 250, 249} << QList<double>{30, 30, 30, 30, 30} << "01110";
    QTest::newRow("a hot board keeps it on") << QList<double>{0, 0, 0, 0} << QList<double>{50.5, 50, 49, 20}
                                             << "1100";
}

void tst_DromilUnitRules::fan()
{
    QFETCH(QList<double>, amps);
    QFETCH(QList<double>, boardDegC);
    QFETCH(QString, running);
    FanRule rule;
    QString seen;
    // The board's temperature goes first, the other way round from the columns; both are doubles,
    // so a swap would compile.
    for (int i = 0; i < amps.size(); ++i)
        seen += rule.update(boardDegC.at(i), amps.at(i)) ? '1' : '0';
    QCOMPARE(seen, running);
}

void tst_DromilUnitRules::gpsClock_data()
{
    QTest::addColumn<qint64>("aheadMs");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("setAt"); // the report that sets the clock, 0 for none
    // The difference has to last: 30 reports pass without effect and the 31st sets the clock,
    // within the 40 given.
    QTest::newRow("five minutes ahead") << qint64(300000) << 40 << 31;
    QTest::newRow("one minute ahead is close enough") << qint64(60000) << 40 << 0;
    QTest::newRow("behind never sets it") << qint64(-300000) << 40 << 0;
}

void tst_DromilUnitRules::gpsClock()
{
    QFETCH(qint64, aheadMs);
    QFETCH(int, reports);
    QFETCH(int, setAt);
    GpsClockRule rule;
    const QDateTime unit(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    int set = 0;
    for (int i = 1; i <= reports && set == 0; ++i) {
        if (rule.report(unit.addMSecs(aheadMs), unit))
            set = i;
    }
    QCOMPARE(set, setAt);
    // A time before 2000 is no time at all.
    QVERIFY(!rule.report(QDateTime(QDate(1999, 1, 1), QTime(0, 0), Qt::UTC), unit));
}

void tst_DromilUnitRules::backlightTarget_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("duty");
    QTest::newRow("below 0 V") << -0.1 << 40.0;
    QTest::newRow("dark") << 0.0 << 40.0;
    // Linear from 40 % at 0 V to 100 % at 2.8 V: 40 + 60 * 1.4 / 2.8 = 70. Voltages outside are
    // held at the ends.
    QTest::newRow("half way") << 1.4 << 70.0;
    QTest::newRow("bright") << 2.8 << 100.0;
    QTest::newRow("above 2.8 V") << 3.3 << 100.0;
}

void tst_DromilUnitRules::backlightTarget()
{
    QFETCH(double, volts);
    QFETCH(double, duty);
    QCOMPARE(BacklightRule::targetFor(volts), duty);
}

// A steady light of 100 % (the 15 targets taken while the level was set by
// hand): the duty moves 0.1 point a reading from 50 % and stops within 0.1
// point of 100 %.
void tst_DromilUnitRules::backlightCreepsTowardsTheAverage()
{
    BacklightRule rule;
    double duty = 50.0;
    // With automatic off the third argument is the level wanted; it equals the duty, so nothing is
    // answered while the average fills with 100 %.
    for (int i = 0; i < BacklightRule::numAvgs; ++i)
        QVERIFY(!rule.update(2.8, false, duty, duty).has_value());
    int steps = 0;
    // About 500 steps of 0.1 lead from 50 to 100; the readings after that must answer nothing. One
    // step either way is allowed because 0.1 isn't exact in binary and the error adds up.
    for (int i = 0; i < 2000; ++i) {
        const std::optional<double> next = rule.update(2.8, true, 60.0, duty);
        if (!next)
            continue;
        QVERIFY2(std::fabs(*next - duty) < 0.1 + 1e-9, qPrintable(QString::number(*next)));
        duty = *next;
        ++steps;
    }
    QVERIFY(!rule.adjusting());
    QVERIFY(std::fabs(100.0 - duty) < 0.1);
    QVERIFY2(steps >= 499 && steps <= 501, qPrintable(QString::number(steps)));
}

// Within 3 points of the average no new adjustment starts.
void tst_DromilUnitRules::backlightSmallChangeStartsNothing()
{
    BacklightRule rule;
    const double volts = 1.4; // 70 %
    for (int i = 0; i < BacklightRule::numAvgs; ++i)
        rule.update(volts, true, 60.0, 70.0);
    QVERIFY(!rule.update(volts, true, 60.0, 67.5).has_value());
    QVERIFY(!rule.update(volts, true, 60.0, 72.9).has_value());
    // 67.5 and 72.9 are less than 3 points from 70; 73.0 is exactly 3 away and starts a move, by
    // 0.1 at once. A missing answer turns into -1 and fails the comparison.
    QCOMPARE(rule.update(volts, true, 60.0, 73.0).value_or(-1), 72.9);
    QVERIFY(rule.adjusting());
}

void tst_DromilUnitRules::backlightManualLevel()
{
    BacklightRule rule;
    // A level set by hand is taken in one jump, 50 to 65, though 2.8 V would ask for 100; once it
    // is reached there is no further answer.
    QCOMPARE(rule.update(2.8, false, 65.0, 50.0).value_or(-1), 65.0);
    QVERIFY(!rule.update(2.8, false, 65.0, 65.0).has_value());
}

ORVANE_TEST_MAIN(tst_DromilUnitRules)
#include "tst_DromilUnitRules.moc"
