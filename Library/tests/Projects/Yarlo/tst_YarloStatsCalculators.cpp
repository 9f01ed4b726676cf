/*
 * Feeds made-up comparison and burden records to the statistics calculators and checks averages,
 * sample deviations and expected values. The two live calculators keep a bounded ring per field,
 * so old samples drop out, while the summary calculator keeps counting. Angles are averaged on the
 * circle and reported in a range that depends on the calculator, which is why the same input has
 * two expected results. Small cases are worked by hand; random series are compared with numpy,
 * using the same samples and window length.
 */
#include "Projects/Yarlo/BoraltStatsCalculator.h"
#include "helpers/TestRegistry.h"
#include "Projects/Yarlo/BurdenStatsCalculator.h"
#include "Projects/Yarlo/YarloSummaryStatsCalculator.h"

#include "Projects/NumericOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <random>

namespace {
// Builds a record whose numeric fields share one value and whose angles share another. The key
// list is taken from a default record, so a new numeric field is filled without a change here,
// provided that an angle's key starts with phase.
YarloBoralt comparison(double value, double angle, bool vt = false)
{
    YarloBoralt record;
    record.isVt = vt;
    const QJsonObject json = record.toJsonObj();
    QJsonObject filled;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        // Non-numeric keys are skipped and keep whatever the reader gives for a missing key; isVt
        // is put back separately.
        if (it.value().isDouble())
            filled.insert(it.key(), it.key().startsWith(QLatin1String("phase")) ? angle : value);
    }
    filled.insert("isVt", vt);
    return YarloBoralt(filled);
}

// Goes through JSON so that each quantity is set directly. The constructor taking voltage, current
// and angle would derive the rest, and they would no longer share the one value the tests average.
YarloBurden burden(double value, double angle)
{
    YarloBurden record(QJsonObject{{"voltage", value}, {"current", value}, {"impedance", value},
                                   {"impedanceReal", value}, {"impedanceReactive", value}, {"realPower", value},
                                   {"reactivePower", value}, {"apparentPower", value}, {"pf", value},
                                   {"impedancePhase", angle}});
    return record;
}

// numpy's sample standard deviation; the circular mean as the angle of the
// mean unit vector; the angular spread as the angle under which the summed
// sample deviations of sine and cosine appear from the mean vector's tip.
const char* statsScript = R"PY(
import json, numpy as np
data = json.loads(CASES)
values = np.array(data['values'][-data['length']:])
angles = np.radians(np.array(data['angles'][-data['length']:]))
c, s = np.cos(angles), np.sin(angles)
m = np.hypot(c.mean(), s.mean())
d = np.hypot(c.std(ddof=1), s.std(ddof=1))
mean = np.degrees(np.arctan2(s.mean(), c.mean()))
print(json.dumps({'avg': values.mean(), 'std': values.std(ddof=1),
                  'angle180': (mean + 180) % 360 - 180, 'angle360': mean % 360,
                  'angleStd': np.degrees(np.arccos(m / np.hypot(m, d)))}))
)PY";
}

class tst_YarloStatsCalculators : public QObject
{
    Q_OBJECT

private slots:
    void ringAverages_data();
    void ringAverages();
    void angleAverages_data();
    void angleAverages();
    void spreadMatchesNumpy_data();
    void spreadMatchesNumpy();
    void clearing();
    void expectedValuesFromARecord();
    void resizeLeavesBurdenCompAlone();
    void isVtFollowsTheLastRecord();
    void summaryIsUnbounded();
};

void tst_YarloStatsCalculators::ringAverages_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("average");
    QTest::addColumn<double>("stdev");
    // After six samples the ring holds 2 to 6: the mean is 4 and the sample variance is (4 + 1 + 0
    // + 1 + 4) / 4 = 2.5.
    QTest::newRow("oldest leaves a full ring") << 5 << QVector<double>{1, 2, 3, 4, 5, 6} << 4.0 << std::sqrt(2.5);
    // Lengths below one are raised to one, so the 8 displaces the 3 and the average is simply the
    // last sample.
    QTest::newRow("length 0 holds one") << 0 << QVector<double>{3, 8} << 8.0 << 0.0;
    QTest::newRow("negative length holds one") << -4 << QVector<double>{3, 8} << 8.0 << 0.0;
    // The sample deviation divides by n - 1, which is zero here; the calculators must answer 0 and
    // not NaN.
    QTest::newRow("one sample has no spread") << 15 << QVector<double>{2.5} << 2.5 << 0.0;
    QTest::newRow("empty") << 5 << QVector<double>{} << 0.0 << 0.0;
}

void tst_YarloStatsCalculators::ringAverages()
{
    QFETCH(int, length);
    QFETCH(QVector<double>, values);
    QFETCH(double, average);
    QFETCH(double, stdev);
    BoraltStatsCalculator comparisons(length);
    BurdenStatsCalculator burdens(length);
    for (double v : values) {
        comparisons.computeStats(comparison(v, 0));
        burdens.computeStats(burden(v, 0));
    }
    const QJsonObject avg = comparisons.getAverage().toJsonObj();
    const QJsonObject std = comparisons.getStdev().toJsonObj();
    // One field is sampled from each group, which is enough because the helpers gave the fields
    // the same value.
    QCOMPARE(avg.value("rcfComputed").toDouble(), average);
    QCOMPARE(avg.value("tcfMeasured").toDouble(), average);
    QVERIFY(std::abs(std.value("rmsRef").toDouble() - stdev) < 1e-12);
    QCOMPARE(burdens.getAverage().pf, average);
    QVERIFY(std::abs(burdens.getStdev().voltage - stdev) < 1e-12);
    // The identifier is not averaged; the result carries 0.
    QCOMPARE(comparisons.getAverage().measurementId, qint64(0));
}

void tst_YarloStatsCalculators::angleAverages_data()
{
    QTest::addColumn<QVector<double>>("angles");
    QTest::addColumn<double>("comparison");
    QTest::addColumn<double>("burden");
    // A plain mean of 350 and 10 would be 180, pointing the opposite way; the mean direction is 0.
    QTest::newRow("across zero") << QVector<double>{350, 10} << 0.0 << 0.0;
    // The same direction is reported as -180 by the comparison calculator, whose range starts
    // there, and as 180 by the burden calculator, which counts from 0 up to 360.
    QTest::newRow("across a half turn") << QVector<double>{170, 190} << -180.0 << 180.0;
    QTest::newRow("just either side of zero") << QVector<double>{359.9, 0.1} << 0.0 << 0.0;
    // Both results name one direction: -40 + 360 = 320.
    QTest::newRow("negative angles") << QVector<double>{-30, -50} << -40.0 << 320.0;
}

void tst_YarloStatsCalculators::angleAverages()
{
    QFETCH(QVector<double>, angles);
    QFETCH(double, comparison);
    QFETCH(double, burden);
    BoraltStatsCalculator comparisons(5);
    BurdenStatsCalculator burdens(15);
    for (double a : angles) {
        // The global qualifier is needed because the fetched column of the same name hides the
        // helper function.
        comparisons.computeStats(::comparison(1, a));
        burdens.computeStats(::burden(1, a));
    }
    const YarloBoralt avg = comparisons.getAverage();
    for (double phase : {avg.phaseErrChan, avg.phaseTutMeasured, avg.phaseTutComputed, avg.phaseErrMeasured,
                         avg.phaseErrComputed}) {
        QVERIFY2(std::abs(phase - comparison) < 1e-9, qPrintable(QString::number(phase, 'g', 17)));
    }
    const double impedancePhase = burdens.getAverage().impedancePhase;
    // 0 may come out as a rounding residue just below a full turn.
    QVERIFY2(std::abs(std::remainder(impedancePhase - burden, 360)) < 1e-9 && impedancePhase >= 0
                 && impedancePhase < 360,
             qPrintable(QString::number(impedancePhase, 'g', 17)));
}

void tst_YarloStatsCalculators::spreadMatchesNumpy_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("centre");
    // Just the last 5 of 23 samples count; the script takes the same tail of its list.
    QTest::newRow("live comparisons, full ring") << 5 << 23 << 20.0;
    // With a spread of 3 degrees around 175, samples fall on both sides of the half turn.
    QTest::newRow("live burden, full ring") << 15 << 40 << 175.0;
    // Thirty samples do not fill 45 places, so the statistics must use the number held and not the
    // ring's length.
    QTest::newRow("hold-and-measure, 3 s not yet full") << 45 << 30 << -2.0;
    QTest::newRow("spread across zero") << 15 << 100 << 0.0;
}

void tst_YarloStatsCalculators::spreadMatchesNumpy()
{
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(double, centre);
    // The seed is computed from the row, for example 5 * 1000 + 23 = 5023, so a failing row
    // repeats with the same samples.
    std::mt19937 random(quint32(length * 1000 + count));
    std::normal_distribution<double> value(1.0005, 0.0004);
    std::normal_distribution<double> angle(centre, 3.0);
    // This calculator starts with one place and is resized, while the other gets its length at
    // construction; both must then match the same reference.
    BoraltStatsCalculator comparisons(1);
    comparisons.resizeBuffer(length);
    BurdenStatsCalculator burdens(length);
    QJsonArray values;
    QJsonArray angles;
    for (int i = 0; i < count; ++i) {
        // The pair is drawn once and handed to both calculators and to Python, so differences come
        // from the arithmetic alone.
        const double v = value(random);
        const double a = angle(random);
        values.append(v);
        angles.append(a);
        comparisons.computeStats(comparison(v, a));
        burdens.computeStats(burden(v, a));
    }
    const QJsonObject input{{"values", values}, {"angles", angles}, {"length", length}};
    QString error;
    // The script text contains CASES once, in its json.loads call, and the inserted JSON has no
    // single quotes that could end the literal early.
    const QJsonDocument document = NumericOracle::run(
        QString::fromUtf8(statsScript).replace(
            QLatin1String("CASES"),
            QLatin1Char('\'') + QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact)) + QLatin1Char('\'')),
        &error);
    QVERIFY2(document.isObject(), qPrintable(error));
    const QJsonObject numpy = document.object();
    const auto close = [](double got, double want, double tolerance) {
        return std::abs(got - want) <= tolerance;
    };
    QVERIFY(close(comparisons.getAverage().rcfMeasured, numpy.value("avg").toDouble(), 1e-12));
    QVERIFY(close(comparisons.getStdev().rcfMeasured, numpy.value("std").toDouble(), 1e-9));
    QVERIFY(close(burdens.getStdev().realPower, numpy.value("std").toDouble(), 1e-9));
    QVERIFY(close(comparisons.getAverage().phaseTutMeasured, numpy.value("angle180").toDouble(), 1e-9));
    // The tolerance is wider because an arccosine near 1 magnifies rounding: a spread of 3 degrees
    // corresponds to an argument of about 0.9986.
    QVERIFY(close(comparisons.getStdev().phaseTutMeasured, numpy.value("angleStd").toDouble(), 1e-7));
    // Taken around the circle, since one side may give just above 0 and the other just below 360.
    QVERIFY(close(std::remainder(burdens.getAverage().impedancePhase - numpy.value("angle360").toDouble(), 360), 0,
                  1e-9));
    QVERIFY(close(burdens.getStdev().impedancePhase, numpy.value("angleStd").toDouble(), 1e-7));
}

void tst_YarloStatsCalculators::clearing()
{
    BoraltStatsCalculator comparisons(5);
    BurdenStatsCalculator burdens(15);
    for (int i = 0; i < 7; ++i) {
        comparisons.computeStats(comparison(i, 10 * i));
        burdens.computeStats(burden(i, 10 * i));
    }
    // This member is not fed by the records, so it gets a sample of its own to prove that clearing
    // reaches it too.
    comparisons.burdenComp.computeStats(4);
    comparisons.clearStats();
    burdens.clearStats();
    // The isVt flag is false like the records fed before, although a new calculator starts with
    // true.
    QCOMPARE(comparisons.getAverage(), YarloBoralt(QJsonObject{{"isVt", false}}));
    QCOMPARE(comparisons.getStdev(), YarloBoralt(QJsonObject{{"isVt", false}}));
    QCOMPARE(burdens.getAverage(), YarloBurden());
    QCOMPARE(burdens.getStdev(), YarloBurden());
    QCOMPARE(comparisons.burdenComp.getNum(), 0);
    QCOMPARE(comparisons.rcfMeasured.getExpected(), 1.0);
    // Clearing without a record gives the angles the same expected value of 1.0 as the ratios, not
    // 0.
    QCOMPARE(comparisons.phaseTutMeasured.getExpected(), 1.0);
    QCOMPARE(comparisons.phaseBurdenComp.getExpected(), 1.0);
    QCOMPARE(burdens.impedancePhase.getExpected(), 1.0);

    // A cleared ring fills again from its first slot.
    for (double v : {2.0, 4.0})
        comparisons.computeStats(comparison(v, 0));
    // An average of 3 from 2 and 4 shows that neither old samples nor a stale write position
    // remained.
    QCOMPARE(comparisons.getAverage().rmsRef, 3.0);
}

void tst_YarloStatsCalculators::expectedValuesFromARecord()
{
    YarloBoralt instr = comparison(1.002, 359.9);
    // Setting this field apart from the 1.002 shared by the others reveals an expected value taken
    // from the wrong field.
    instr.rmsRef = 5;
    BoraltStatsCalculator comparisons(5);
    comparisons.burdenComp.updateExpected(9);
    comparisons.clearStats(instr);
    QCOMPARE(comparisons.rmsRef.getExpected(), 5.0);
    QCOMPARE(comparisons.tcfComputed.getExpected(), 1.002);
    // The record's 359.9 is brought into the calculator's own range, giving -0.1, so that expected
    // values and averages can be compared directly.
    QVERIFY(std::abs(comparisons.phaseTutComputed.getExpected() + 0.1) < 1e-9);
    // The burden compensation members are reset to 1.0 instead of following the record, which also
    // discards the 9 set before.
    QCOMPARE(comparisons.burdenComp.getExpected(), 1.0);
    QCOMPARE(comparisons.phaseBurdenComp.getExpected(), 1.0);

    BurdenStatsCalculator burdens(15);
    burdens.clearStats(burden(2, -90));
    // Here -90 is brought into the range from 0 to 360.
    QCOMPARE(burdens.impedancePhase.getExpected(), 270.0);
    QCOMPARE(burdens.pf.getExpected(), 2.0);
}

void tst_YarloStatsCalculators::resizeLeavesBurdenCompAlone()
{
    BoraltStatsCalculator comparisons(5);
    comparisons.burdenComp.computeStats(3);
    BufferedStatsCalculatorPhase phase(4, false);
    phase.computeStats(20);
    // The setter takes over the calculator with its length of 4 and its sample; it does not copy
    // samples into a ring of the existing length.
    comparisons.setBurdenCompPhase(phase);
    // A record adds nothing to the burden compensation members, whose count and average are
    // checked below.
    comparisons.computeStats(comparison(1, 1));
    comparisons.resizeBuffer(45);
    QCOMPARE(comparisons.rmsRef.getBufferSize(), 45);
    // Resizing discards the samples held, so averages start anew after it.
    QCOMPARE(comparisons.rmsRef.getNum(), 0);
    QCOMPARE(comparisons.phaseErrComputed.getBufferSize(), 45);
    // The compensation members keep both their length and their samples through the resize, since
    // they are filled independently of the records.
    QCOMPARE(comparisons.burdenComp.getBufferSize(), 5);
    QCOMPARE(comparisons.burdenComp.getNum(), 1);
    QCOMPARE(comparisons.getBurdenCompPhase().getBufferSize(), 4);
    QCOMPARE(comparisons.getBurdenCompPhase().getAvg(), 20.0);

    BurdenStatsCalculator burdens(15);
    burdens.resizeBuffer(0);
    // Resizing applies the same lower limit of one place as construction does.
    QCOMPARE(burdens.impedancePhase.getBufferSize(), 1);
    QCOMPARE(burdens.pf.getBufferSize(), 1);
}

void tst_YarloStatsCalculators::isVtFollowsTheLastRecord()
{
    BoraltStatsCalculator comparisons(5);
    // Before the first record the flag is true. Afterwards the latest record decides, in the
    // average and the deviation alike.
    QCOMPARE(comparisons.getAverage().isVt, true);
    comparisons.computeStats(comparison(1, 0, false));
    QCOMPARE(comparisons.getAverage().isVt, false);
    QCOMPARE(comparisons.getStdev().isVt, false);
    comparisons.computeStats(comparison(1, 0, true));
    QCOMPARE(comparisons.getAverage().isVt, true);
}

void tst_YarloStatsCalculators::summaryIsUnbounded()
{
    YarloSummaryStatsCalculator summary;
    QCOMPARE(summary.rcfMeasured.getExpected(), 1.0);
    // Angles start with an expected 0 here, unlike the 1.0 the live calculator gives them when
    // cleared without a record.
    QCOMPARE(summary.phaseTutMeasured.getExpected(), 0.0);
    summary.clearStatistics(comparison(1.5, 270));
    QCOMPARE(summary.rcfMeasured.getExpected(), 1.5);
    // The angle is brought into the half-turn range: 270 - 360 = -90.
    QCOMPARE(summary.phaseTutMeasured.getExpected(), -90.0);
    for (int i = 1; i <= 100; ++i) {
        summary.computeStatistics(comparison(i, 0));
        // Both record types go into the one summary, each feeding its own fields.
        summary.computeStatistics(burden(i, 190));
    }
    QCOMPARE(summary.rcfMeasured.getNum(), 100);
    // The numbers 1 to 100 add up to 5050, so the mean is 50.5; a ring would have kept just the
    // latest ones.
    QCOMPARE(summary.rcfMeasured.getAvg(), 50.5);
    QCOMPARE(summary.pf.getAvg(), 50.5);
    // The summary reports the burden angle of 190 as -170, whereas BurdenStatsCalculator would
    // report 190.
    QVERIFY(std::abs(summary.impedancePhase.getAvg() + 170) < 1e-9);
    // Clearing with a burden record empties the burden fields and leaves the comparison fields
    // alone, so the two halves can be restarted separately.
    summary.clearStatistics(burden(1, 0));
    QCOMPARE(summary.pf.getNum(), 0);
    QCOMPARE(summary.rcfMeasured.getNum(), 100);
    QCOMPARE(summary.vPhase.getNum(), 0);
    QCOMPARE(summary.burdenComp.getNum(), 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloStatsCalculators)
#include "tst_YarloStatsCalculators.moc"
