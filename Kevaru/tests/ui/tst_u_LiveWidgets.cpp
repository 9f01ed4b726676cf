/*
 * Renders the chart widgets off screen at fixed sizes and reads the pictures back pixel by pixel,
 * so geometry and colour are checked without a reference image. Each test builds its own widget,
 * feeds it values, grabs it and compares ink at computed coordinates with what the scale formulas
 * give. The axis tests skip the picture and ask the plotter for its range and step. Slots ending
 * in _data supply the rows that Qt Test runs through the slot of the same name.
 */
#include "helpers/UiArtefacts.h"
#include "helpers/TestRegistry.h"

#include "ui/plots/Ui_u_WaveformDisplay.h"
#include "ui/plots/u_HarmonicPlotter.h"
#include "ui/plots/u_PhaseDiagram.h"
#include "ui/plots/u_WaveformDisplay.h"

#include <QLabel>
#include <QtTest>

#include <cmath>
#include <memory>

// The chart widgets of the live views, checked on their own pictures.
class tst_u_LiveWidgets : public QObject
{
    Q_OBJECT

private slots:
    void phaseDiagramGeometry();
    void phaseDiagramClearKeepsCircle();

    void waveformGridAndDegreeScale();
    void waveformAmplitudeLabels_data();
    void waveformAmplitudeLabels();
    void waveformNanIsZeroAndCurveHeight();
    void waveformZeroPeakDrawsFlat();

    void yGradTable_data();
    void yGradTable();
    void yGradRefusesUnusableMaximum_data();
    void yGradRefusesUnusableMaximum();
    void columnAndPointSizes_data();
    void columnAndPointSizes();
};

namespace {
// Looks at the 3 by 3 block around the point, so a line that lands one pixel off through rounding
// or antialiasing still counts. Fully transparent pixels are left out because their colour is
// usually black and would pass for ink.
bool dark(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(x + dx, y + dy);
            if (c.alpha() > 0 && c.lightness() < 110)
                return true;
        }
    }
    return false;
}

// Same one-pixel tolerance as dark(). No alpha test is needed, since transparent black already
// fails the red threshold.
bool reddish(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(x + dx, y + dy);
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120)
                return true;
        }
    }
    return false;
}

// One cycle a 256 samples of a sine of that peak, on every sample of a row.
void fillSine(double* row, double peak)
{
    // The crest falls on sample 64, where the angle is a quarter turn, so the largest sample
    // equals the peak that was asked for.
    for (int j = 0; j < u_WaveformDisplay::numSamples; ++j)
        row[j] = peak * std::sin(2 * M_PI * j / u_WaveformDisplay::samplesPerCycle);
}
}

void tst_u_LiveWidgets::phaseDiagramGeometry()
{
    u_PhaseDiagram diagram;
    diagram.resize(450, 300);
    u_PhaseDiagram::PhasorValues values;
    values.visible[0] = true;
    values.phase[0] = 0;
    diagram.setPhaseDiagram(values);
    const QImage image = diagram.grab().toImage();
    UiArtefacts::save(image, QStringLiteral("kevaru-phase-diagram-450x300"));
    // The shorter side decides the unit: 300 / 225 = 1.333, which makes the radius 133 pixels
    // around the centre (225, 150).
    QCOMPARE(diagram.radiusUnit(), 300.0 / 225);
    // Centre dot, the circle of radius trunc(100 u) = 133 straight up and at
    // 45 degrees, and Va ending on the circle at 0 degrees.
    QVERIFY(dark(image, 225, 150));
    // 133 times cos 45° is 94, hence the offset on both axes.
    QVERIFY(dark(image, 225 + 94, 150 + 94));
    // This point is about 127 pixels from the centre. Even the block's outer corner, at about 129,
    // stays inside the ring, so a filled dark disc would fail here.
    QVERIFY(!dark(image, 225 + 90, 150 + 90));
    QVERIFY(reddish(image, 357, 150));
    // The phasor tip is at 225 + 133 = 358. The block around 362 begins at 361, so an arrow drawn
    // too long is caught, while the check at 357 catches one too short.
    QVERIFY(!reddish(image, 362, 150));
    QVERIFY(reddish(image, 300, 150));
}

void tst_u_LiveWidgets::phaseDiagramClearKeepsCircle()
{
    u_PhaseDiagram diagram;
    diagram.resize(450, 300);
    u_PhaseDiagram::PhasorValues values;
    for (int i = 0; i < 6; ++i) {
        values.visible[i] = true;
        values.phase[i] = 40 * i;
    }
    diagram.setPhaseDiagram(values);
    diagram.clear();
    const QImage image = diagram.grab().toImage();
    for (int i = 0; i < 6; ++i)
        QVERIFY(!diagram.phasors().visible[i]);
    QVERIFY(dark(image, 225, 150));
    QVERIFY(dark(image, 225 + 94, 150 + 94));
    // Phasor 0 was set to 0 degrees and would have crossed this point, as it does in the geometry
    // test.
    QVERIFY(!reddish(image, 300, 150));
}

void tst_u_LiveWidgets::waveformGridAndDegreeScale()
{
    u_WaveformDisplay display;
    display.resize(800, 400);
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    info->numOfCycles = 6;
    display.setWaveformDisplay(*info);
    // Six cycles are more than the display takes, so the stored value is cut to 4. The degree
    // scale checked below, 4 times 360 = 1440, depends on that.
    QCOMPARE(display.waveInfo().numOfCycles, 4);
    // Grabbing the whole widget first makes Qt carry out the pending layout of a window that is
    // not shown. Without it the drawing area might not have its final size when it is grabbed on
    // its own.
    display.grab();
    QWidget* area = display.drawingArea();
    const QImage image = area->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    QVERIFY(w > 100);
    // Seven dashed lines at trunc(k w / 1024), none between them.
    QVector<int> lines;
    for (int x = 0; x < w; ++x) {
        int ink = 0;
        // Only the upper half is read, ending three rows short of the middle, so that something
        // drawn along the centre does not add ink to every column.
        for (int y = 0; y < h / 2 - 3; ++y)
            ink += image.pixelColor(x, y).lightness() < 128;
        // About h / 2 rows are read, so a column needs ink in roughly a quarter of them. That lets
        // a dashed line through in spite of its gaps and drops stray pixels.
        if (ink > h / 8)
            lines << x;
    }
    QVector<int> expected;
    // k runs from 128 to 896, which gives the seven inner lines. With a width of 800 the first
    // would be at 128 * 800 / 1024 = 100. The division must truncate as the drawing does, or lines
    // end up one pixel apart.
    for (int k = 128; k < 1024; k += 128)
        expected << int(qint64(k) * w / 1024);
    QCOMPARE(lines, expected);

    // Degree labels 0 to 1440 under every half cycle: ink at each of the nine
    // label centres of the scale, none beyond the last.
    const QImage ticks = display.form()->lblXTicks->pixmap(Qt::ReturnByValue).toImage();
    // The scale keeps 20 pixels free at either end, so label k is centred at k * step + 20. For a
    // pixmap 800 wide, span is 760, step 95 and the last centre 780.
    const int span = ticks.width() - 40;
    const int step = span / 8;
    for (int k = 0; k <= 8; ++k) {
        int ink = 0;
        for (int y = 0; y < ticks.height(); ++y)
            ink += ticks.pixelColor(k * step + 20, y).alpha() > 0 || ticks.pixelColor(k * step + 21, y).alpha() > 0;
        // A failure names the missing label by its degrees, for example 540 for k = 3.
        QVERIFY2(ink > 0, qPrintable(QString::number(k * 180)));
    }
    UiArtefacts::save(&display, QStringLiteral("kevaru-waveform-display-grid"));
}

void tst_u_LiveWidgets::waveformAmplitudeLabels_data()
{
    QTest::addColumn<double>("voltagePeak");
    QTest::addColumn<double>("currentPeak");
    QTest::addColumn<QString>("volPos");
    QTest::addColumn<QString>("volNeg");
    QTest::addColumn<QString>("curPos");
    QTest::addColumn<QString>("curNeg");
    // A peak is taken up to a round scale end, 169.7 to 200 and 1.2 to 2. The positive label
    // begins with a space where the negative one has its minus sign.
    QTest::newRow("169.7 V, 1.2 A") << 169.7 << 1.2 << " 200.0V" << "-200.0V" << " 2.000A" << "-2.000A";
    // A negative current peak is a marker for "no current trace": the test then enables no current
    // row, and both labels are expected as a bare 0A.
    QTest::newRow("voltages only") << 169.7 << -1.0 << " 200.0V" << "-200.0V" << "0A" << "0A";
    QTest::newRow("0.35 A and 0.035 A scales") << 0.035 << 0.35 << " 0.1V" << "-0.1V" << " 1.000A" << "-1.000A";
    QTest::newRow("0.07 is a whole digit") << 0.07 << 7.0 << " 0.1V" << "-0.1V" << " 7.000A" << "-7.000A";
}

void tst_u_LiveWidgets::waveformAmplitudeLabels()
{
    QFETCH(double, voltagePeak);
    QFETCH(double, currentPeak);
    u_WaveformDisplay display;
    display.resize(800, 400);
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    info->enable[0] = true;
    fillSine(info->dataPoints[0], voltagePeak);
    if (currentPeak > 0) {
        // Row 0 drives the voltage labels and row 4 the current labels.
        info->enable[4] = true;
        fillSine(info->dataPoints[4], currentPeak);
    }
    display.setWaveformDisplay(*info);
    display.grab();
    const Ui_u_WaveformDisplay* form = display.form();
    QTEST(form->lblMaxVolPos->text(), "volPos");
    QTEST(form->lblMaxVolNeg->text(), "volNeg");
    QTEST(form->lblMaxCurPos->text(), "curPos");
    QTEST(form->lblMaxCurNeg->text(), "curNeg");
}

void tst_u_LiveWidgets::waveformNanIsZeroAndCurveHeight()
{
    u_WaveformDisplay display;
    display.resize(800, 400);
    // Pure red for row 0 lets the pixel search below tell the curve from the grid.
    display.updatePlotColors({Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green, Qt::blue});
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    info->enable[0] = true;
    info->numOfCycles = 1;
    fillSine(info->dataPoints[0], 169.7);
    // Neither bad sample sits on the crest at sample 64, so the true peak of 169.7 survives. An
    // infinity still present when the maximum is taken would ruin the amplitude, so the expected
    // 200 also shows that the samples are cleaned before scaling.
    info->dataPoints[0][10] = NAN;
    info->dataPoints[0][200] = INFINITY;
    display.setWaveformDisplay(*info);
    QCOMPARE(display.waveInfo().dataPoints[0][10], 0.0);
    QCOMPARE(display.waveInfo().dataPoints[0][200], 0.0);
    QCOMPARE(display.waveInfo().maxVolAmplitude, 200.0);
    display.grab();
    const QImage image = display.drawingArea()->grab().toImage();
    int top = image.height();
    // The inner break leaves only the column loop. The extra condition on top ends the row loop
    // too, so top is the highest red row.
    for (int y = 0; y < image.height() && top == image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                top = y;
                break;
            }
        }
    }
    const int half = image.height() / 2;
    // With a half height of 150 the crest would be int(150 * 169.7 / 200) = 127 rows above the
    // middle, at row 23. The two rows of tolerance below leave room for the pen width.
    const int expected = half - int(half * 169.7 / 200);
    QVERIFY2(std::abs(top - expected) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(top).arg(expected)));
}

void tst_u_LiveWidgets::waveformZeroPeakDrawsFlat()
{
    u_WaveformDisplay display;
    display.resize(800, 400);
    display.updatePlotColors({Qt::red, Qt::green, Qt::blue, Qt::red, Qt::green, Qt::blue});
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    // The trace is enabled, but its samples stay as make_unique initialised them, which the test
    // takes as zeros. The amplitude is then 0 and must not break the scaling.
    info->enable[0] = true;
    display.setWaveformDisplay(*info);
    display.grab();
    const QImage image = display.drawingArea()->grab().toImage();
    const int half = image.height() / 2;
    QVERIFY(reddish(image, image.width() / 3, half));
    QVERIFY(!reddish(image, image.width() / 3, half - 10));
    QCOMPARE(display.form()->lblMaxVolPos->text(), QStringLiteral("0V"));
}

void tst_u_LiveWidgets::yGradTable_data()
{
    QTest::addColumn<double>("maxY");
    QTest::addColumn<double>("rangeMax");
    QTest::addColumn<double>("step");
    // In these rows the range end is a multiple of the step, between 4 and 8 steps long: 0.42 goes
    // to 0.5 in 5 steps, 37.3 to 40 in 8. A maximum that already is a range end, such as 3, 100 or
    // 250, keeps it.
    QTest::newRow("0.42") << 0.42 << 0.5 << 0.1;
    QTest::newRow("0.9") << 0.9 << 1.0 << 0.2;
    QTest::newRow("3") << 3.0 << 3.0 << 0.5;
    QTest::newRow("7.2") << 7.2 << 8.0 << 1.0;
    QTest::newRow("10.5") << 10.5 << 20.0 << 5.0;
    QTest::newRow("12.3") << 12.3 << 20.0 << 5.0;
    QTest::newRow("37.3") << 37.3 << 40.0 << 5.0;
    QTest::newRow("55") << 55.0 << 60.0 << 10.0;
    QTest::newRow("99") << 99.0 << 100.0 << 20.0;
    QTest::newRow("100") << 100.0 << 100.0 << 20.0;
    QTest::newRow("101") << 101.0 << 150.0 << 25.0;
    QTest::newRow("150") << 150.0 << 150.0 << 25.0;
    QTest::newRow("250") << 250.0 << 250.0 << 50.0;
}

void tst_u_LiveWidgets::yGradTable()
{
    QFETCH(double, maxY);
    // The host is declared before the plotter so that it is destroyed after it. A parent that went
    // first would try to delete a child living on the stack.
    QWidget host;
    host.resize(971, 421);
    u_HarmonicPlotter plotter(890, 360, &host);
    QVERIFY(plotter.setupYGrad(maxY));
    QCOMPARE(plotter.getMinY(), 0.0);
    QTEST(plotter.getMaxY(), "rangeMax");
    QTEST(plotter.getYGradStep(), "step");
}

void tst_u_LiveWidgets::yGradRefusesUnusableMaximum_data()
{
    QTest::addColumn<double>("maxY");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    QTest::newRow("nan") << double(NAN);
    QTest::newRow("infinite") << double(INFINITY);
}

// The search has no end for these: the last range stays.
void tst_u_LiveWidgets::yGradRefusesUnusableMaximum()
{
    QFETCH(double, maxY);
    QWidget host;
    host.resize(971, 421);
    u_HarmonicPlotter plotter(890, 360, &host);
    // Sets a known range, 40 in steps of 5, so that a refused call can be seen to leave both
    // values alone.
    QVERIFY(plotter.setupYGrad(37.3));
    QVERIFY(!plotter.setupYGrad(maxY));
    QCOMPARE(plotter.getMaxY(), 40.0);
    QCOMPARE(plotter.getYGradStep(), 5.0);
    plotter.setYScaleMode(LOG_SCALE);
    QVERIFY(!plotter.setupYLogRange(maxY, 10));
    QVERIFY(!plotter.setupYLogRange(0, 10));
    // Rounding noise does not stretch the axis beyond six decades.
    QVERIFY(plotter.setupYLogRange(1e-15, 100));
    // Six decades below 100 is 100 / 1,000,000 = 1e-4, and the lower end of 1e-15 is raised to
    // that.
    QCOMPARE(plotter.getMinY(), 1e-4);
}

void tst_u_LiveWidgets::columnAndPointSizes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("width");
    QTest::newRow("solid column") << int(COLUMN_PLOT) << int(SOLID_FILL) << 8;
    // The outline fills nothing between its edges, so a row through the bar meets just two inked
    // pixels, one on each side.
    QTest::newRow("outline column") << int(COLUMN_PLOT) << int(OUTLINE_FILL) << 2;
    // A point of radius 5: its 10-pixel box stroked with the base's pen as
    // wide as the radius (thickness 8 would give 24).
    QTest::newRow("point of radius 5") << int(POINTS_PLOT) << int(SOLID_FILL) << 14;
}

void tst_u_LiveWidgets::columnAndPointSizes()
{
    QFETCH(int, mode);
    QFETCH(int, fill);
    QFETCH(int, width);
    QWidget host;
    host.resize(971, 421);
    u_HarmonicPlotter plotter(890, 360, &host);
    // The ranges are set before the scale is resolved and the axes drawn, because the points
    // plotted afterwards are placed by that scale.
    plotter.setXMinMax(PRange{0, 51});
    plotter.setYMinMax(PRange{0, 100});
    plotter._resolveScale();
    plotter.drawCartesian();
    const int layer = plotter.createLayer(Qt::red, 8, PlotFillStyle(fill));
    plotter.plotPoints(layer, {QPointF(10, 50), QPointF(20, 50)}, HarmonicPlotMode(mode));
    const QImage image = plotter.getLayer(layer)->pixmap(Qt::ReturnByValue).toImage();
    // Across the drawing at a height the bar covers below its top (a point's
    // centre row for the circles).
    const int y = mode == COLUMN_PLOT ? 300 : 180;
    int ink = 0;
    // 10 * 890 / 51 truncates to 174. The second point is near 349, so the window of 20 pixels to
    // either side holds the first shape alone.
    const int x0 = int(10 * 890 / 51.0);
    for (int x = x0 - 20; x <= x0 + 20; ++x)
        ink += image.pixelColor(x, y).alpha() > 100;
    QCOMPARE(ink, width);
}

ORVANE_TEST_MAIN(tst_u_LiveWidgets)
#include "tst_u_LiveWidgets.moc"
