/*
 * Checks the amplitude and phase corrections that MetCorrections takes from a calibration grid, a
 * temperature table and a probe record. The helpers grid() and probe() build small tables whose
 * values follow simple formulas, so the expected numbers can be worked out by hand. The data rows
 * cover points inside a table, on its points and beyond its ends, as well as input that must give
 * the neutral correction: amplitude 1 and phase 0.
 */
#include "Linux/workers/MetCorrections.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <tuple>

namespace {
using Grid = MetCorrections::Grid;

// Rows at X 10 and 20, columns at Y 1 and 2; amplitude 1 + X/100 + Y/1000
// and phase X + Y, so that a bilinear blend is linear in both.
Grid grid()
{
    Grid rows;
    for (double x : {10.0, 20.0}) {
        QVector<MetCalibration::MetCalPoint> row;
        for (double y : {1.0, 2.0}) {
            MetCalibration::MetCalPoint point;
            point.rmsX = x;
            point.rmsY = y;
            point.amplCorr = 1 + x / 100 + y / 1000;
            point.phaseCorr = x + y;
            row.append(point);
        }
        rows.append(row);
    }
    return rows;
}

ProbeCalStruct_1_1_1 probe(bool calibrated)
{
    ProbeCalStruct_1_1_1 record;
    record.calibrated = calibrated;
    // Just range 1 is filled; the others stay as the record's constructor leaves them.
    record.ranges[1].conversionFactor = 2;
    record.ranges[1].phaseCorrection = 0.5f;
    // The 0 marks the fourth point as unused, so the table ends at the third, and the loop writes
    // no corrections for it.
    const float amplitudes[] = {1, 2, 4, 0};
    for (int k = 0; k < 4; ++k) {
        record.ranges[1].pwl[k].amplitude = amplitudes[k];
        if (amplitudes[k] != 0) {
            record.ranges[1].pwl[k].amplCorr = 1 + amplitudes[k] / 100;
            record.ranges[1].pwl[k].phaseCorr = amplitudes[k];
        }
    }
    return record;
}
}

class tst_MetCorrections : public QObject
{
    Q_OBJECT

private slots:
    void fromGrid_data();
    void fromGrid();
    void fromTemperature_data();
    void fromTemperature();
    void fromProbe_data();
    void fromProbe();
};

void tst_MetCorrections::fromGrid_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("phase");
    // Amplitude 1 + 0.15 + 0.0015 and phase 15 + 1.5.
    QTest::newRow("inside: bilinear") << 15.0 << 1.5 << 1.1515 << 16.5;
    QTest::newRow("both below: first point") << 5.0 << 0.5 << 1.101 << 11.0;
    // X is held at the first row, 10, while Y is still blended: 1 + 0.1 + 0.0015. Values outside
    // the grid are not extrapolated.
    QTest::newRow("X below the rows: row 0 alone") << 5.0 << 1.5 << 1.1015 << 11.5;
    QTest::newRow("X above the rows: last row") << 25.0 << 1.5 << 1.2015 << 21.5;
    QTest::newRow("Y below: first column along X") << 15.0 << 0.5 << 1.151 << 16.0;
    QTest::newRow("Y above: last column along X") << 15.0 << 3.0 << 1.152 << 17.0;
    QTest::newRow("on a row") << 20.0 << 1.25 << 1.20125 << 21.25;
}

void tst_MetCorrections::fromGrid()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, amplitude);
    QFETCH(double, phase);
    const MetCorrections::Correction c = MetCorrections::fromGrid(grid(), x, y);
    QVERIFY2(qAbs(c.amplitude - amplitude) < 1e-12, qPrintable(QString::number(c.amplitude, 'g', 17)));
    QVERIFY2(qAbs(c.phase - phase) < 1e-12, qPrintable(QString::number(c.phase, 'g', 17)));

    // An empty grid must give the neutral correction whatever X and Y are, so this is repeated
    // with each row's values.
    const MetCorrections::Correction none = MetCorrections::fromGrid(Grid(), x, y);
    QCOMPARE(none.amplitude, 1.0);
    QCOMPARE(none.phase, 0.0);
}

void tst_MetCorrections::fromTemperature_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("phase");
    QTest::newRow("below: first point") << -10.0 << 1.0 << 0.0;
    // 30 is halfway from 20 to 40, so it gets the mean of 1.0 and 1.02 and of 0 and 1.
    QTest::newRow("between") << 30.0 << 1.01 << 0.5;
    // 40 is in the table twice. A blend between the two entries would divide by a span of zero, so
    // one has to be picked, and it is the second.
    QTest::newRow("on a repeated point: the later one") << 40.0 << 1.03 << 2.0;
    QTest::newRow("above: last point") << 90.0 << 1.05 << 3.0;
    QTest::newRow("NaN: no correction") << qQNaN() << 1.0 << 0.0;
}

void tst_MetCorrections::fromTemperature()
{
    QFETCH(double, temperature);
    QFETCH(double, amplitude);
    QFETCH(double, phase);
    MetCorrections::TempTable table;
    for (const auto& [t, a, p] : {std::tuple{20.0, 1.0, 0.0}, {40.0, 1.02, 1.0}, {40.0, 1.03, 2.0}, {60.0, 1.05, 3.0}}) {
        MetCalibration::MetTempCor point;
        point.temp = t;
        point.amplCorr = a;
        point.phaseCorr = p;
        table.append(point);
    }
    // The row's NaN is just a marker: the lookup runs at 30, between the good first point and the
    // spoiled second.
    if (std::isnan(temperature)) {
        // A NaN table value rather: the blend gives NaN, which means none.
        table[1].amplCorr = qQNaN();
        table[1].phaseCorr = qQNaN();
        temperature = 30;
    }
    const MetCorrections::Correction c = MetCorrections::fromTemperature(table, temperature);
    QVERIFY2(qAbs(c.amplitude - amplitude) < 1e-12, qPrintable(QString::number(c.amplitude, 'g', 17)));
    QVERIFY2(qAbs(c.phase - phase) < 1e-12, qPrintable(QString::number(c.phase, 'g', 17)));
}

void tst_MetCorrections::fromProbe_data()
{
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("acRms");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("phase");
    // Without calibration the table is left out, but the range's own factor 2 and phase 0.5 still
    // apply.
    QTest::newRow("factor only") << false << 1 << 3.0 << 2.0 << 0.5;
    QTest::newRow("below the table: point 0") << true << 1 << 0.5 << 2 * 1.01 << 1.5;
    // 3 is halfway between the amplitudes 2 and 4, so the table gives 1.03 and 3; the factor
    // multiplies the first and 0.5 is added to the second.
    QTest::newRow("between points 1 and 2") << true << 1 << 3.0 << 2 * 1.03 << 3.5;
    // The last used point is held; blending on towards the unused fourth would pull the result to
    // a point that carries no correction.
    QTest::newRow("past the last used point: the third") << true << 1 << 100.0 << 2 * 1.04 << 4.5;
    QTest::newRow("absent range: table only") << true << 0 << 3.0 << 1.0 << 0.0;
    // A range of 3 or -1 has to be turned away before it is used as an index.
    QTest::newRow("range out of bounds: none") << true << 3 << 3.0 << 1.0 << 0.0;
    QTest::newRow("negative range: none") << true << -1 << 3.0 << 1.0 << 0.0;
}

void tst_MetCorrections::fromProbe()
{
    QFETCH(bool, calibrated);
    QFETCH(int, range);
    QFETCH(double, acRms);
    QFETCH(double, amplitude);
    QFETCH(double, phase);
    const MetCorrections::Correction c = MetCorrections::fromProbe(probe(calibrated), range, acRms);
    // Wider than the 1e-12 above, because probe() computes its table in float, which is good to
    // about seven digits.
    QVERIFY2(qAbs(c.amplitude - amplitude) < 1e-6, qPrintable(QString::number(c.amplitude, 'g', 17)));
    QVERIFY2(qAbs(c.phase - phase) < 1e-6, qPrintable(QString::number(c.phase, 'g', 17)));
}

ORVANE_TEST_GUILESS_MAIN(tst_MetCorrections)
#include "tst_MetCorrections.moc"
