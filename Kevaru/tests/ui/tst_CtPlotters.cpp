/*
 * Draws CT test plots into hidden-from-nobody host widgets and checks them from two sides: the
 * axis ranges and grid steps the plotters report, and the pixels found in their layers. Points,
 * accuracy class and multiplier go in through setters, which rescale the axes and redraw at once,
 * so the tests read the result straight after the call. The grid rules are also checked against a
 * numpy version run in a separate process. Tests with two plotters make sure that blinking and
 * message timers belong to each one.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "ui/plots/u_AdmittancePlotter.h"
#include "ui/plots/u_BurdenPlotter.h"
#include "ui/plots/u_DemagPlotter.h"
#include "ui/plots/u_RatioPlotter.h"

#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <memory>

class tst_CtPlotters : public QObject
{
    Q_OBJECT

private slots:
    void ratioStartsAtTwelveMinutes();
    void ratioParallelogramAtItsPixels();
    void ratioRescalesWithClassAndPoints();
    void ratioMultiplierAddsHatchedParallelogram();
    void ratioIgnoresNonFinitePoints();
    void ratioBlinksPerPlotter();
    void ratioEndLabelsWhole();
    void burdenTickLabels();
    void burdenGrid_data();
    void burdenGrid();
    void burdenFlatValuesKeepFiniteAxes();
    void burdenMessageTimersArePerPlotter();
    void gridStepsAgainstNumpy();
    void admittanceGrid();
    void demagGridAndGrowth();
    void demagHiddenPhaseDrawnWhenShown();

private:
    // Owns the parent widget of a plotter. The tests declare it before the plotter, so it is
    // destroyed after it; the other way round, a parent would delete a child that lives on the
    // stack.
    struct Host
    {
        std::unique_ptr<QWidget> widget;
        explicit Host(int w, int h) : widget(new QWidget) { widget->resize(w, h); widget->show(); }
    };
    // Gives a copy of what the layer shows now, so an image taken earlier can be compared after
    // the plotter has drawn again.
    static QImage layerImage(u_AbstractPlotter& plotter, int layer)
    {
        return plotter.getLayer(layer)->pixmap(Qt::ReturnByValue).toImage();
    }
    // Whether anything is drawn within one pixel of the value's pixel.
    static bool drawnNear(u_AbstractPlotter& plotter, int layer, QPointF value)
    {
        const QImage image = layerImage(plotter, layer);
        // Uses the axes as they are at the call, so points are looked up after the last rescale.
        // With -18 to 18 on an image 410 wide, 15.6 falls at 33.6 * 410 / 36, column 382.
        const double x = (value.x() - plotter.getMinX()) * (image.width() / (plotter.getMaxX() - plotter.getMinX()));
        // Image rows count downwards while values grow upwards, so the height is measured from the
        // bottom.
        const double y = image.height()
                         - (value.y() - plotter.getMinY()) * (image.height() / (plotter.getMaxY() - plotter.getMinY()));
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint p(int(x) + dx, int(y) + dy);
                // A value on the right or lower edge of the axes maps to one pixel outside the
                // image. Such neighbours are skipped, since reading them is not valid.
                if (image.rect().contains(p) && qAlpha(image.pixel(p)) > 0)
                    return true;
            }
        }
        return false;
    }
};

void tst_CtPlotters::ratioStartsAtTwelveMinutes()
{
    Host host(540, 380);
    u_RatioPlotter plotter(410, 315, host.widget.get());
    QCOMPARE(plotter.getMinX(), -12.0);
    QCOMPARE(plotter.getMaxX(), 12.0);
    QCOMPARE(plotter.getMinY(), -0.15);
    QCOMPARE(plotter.getMaxY(), 0.15);
    // Both axes begin with twelve divisions: 24 minutes in steps of 2, and 0.3 in steps of 0.025.
    QCOMPARE(plotter.getXGradStep(), 2.0);
    QCOMPARE(plotter.getYGradStep(), 0.025);
}

void tst_CtPlotters::ratioParallelogramAtItsPixels()
{
    const QList<QPointF> corners = u_RatioPlotter::getPolygonPoints(0.3);
    QCOMPARE(corners.size(), 4);
    QCOMPARE(corners[0], QPointF(0, 0.3));
    // The corner lies at 52 minutes for each unit of class: 52 * 0.3 = 15.6.
    QVERIFY(qFuzzyCompare(corners[1].x(), 15.6));
    QCOMPARE(corners[2], QPointF(0, -0.3));
    QVERIFY(qFuzzyCompare(corners[3].x(), -15.6));
    Host host(540, 380);
    u_RatioPlotter plotter(410, 315, host.widget.get());
    // Without a brush the inside stays transparent, which the check at the centre depends on.
    plotter.setIEEEParalStyle(0, QPen(Qt::red, 1), QBrush(Qt::NoBrush));
    plotter.setAccuracyClass(0, 0.3);
    for (const QPointF& corner : corners)
        QVERIFY2(drawnNear(plotter, plotter.ieeeLayerOf(0), corner),
                 qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));
    // Nothing at the centre: an outline only.
    QVERIFY(!drawnNear(plotter, plotter.ieeeLayerOf(0), QPointF(0, 0)));
}

void tst_CtPlotters::ratioRescalesWithClassAndPoints()
{
    Host host(540, 380);
    u_RatioPlotter plotter(410, 315, host.widget.get());
    plotter.setAccuracyClass(0, 0.3);
    // The axes leave room round the class's own corners, 15.6 minutes and 0.3, before there is a
    // single point.
    QCOMPARE(plotter.getMaxX(), 18.0);
    QVERIFY(qFuzzyCompare(plotter.getMaxY(), 0.45));
    plotter.setPhasePoints(0, {QPointF(5, 0.1)});
    // The point lies well inside the parallelogram, yet its arrival widens the x axis from 18 to
    // 24 while y stays.
    QCOMPARE(plotter.getMaxX(), 24.0);
    QVERIFY(qFuzzyCompare(plotter.getMaxY(), 0.45));
    // The same again: no new scale and no redraw of the axes.
    const qint64 axes = plotter.plotArea()->pixmap(Qt::ReturnByValue).cacheKey();
    plotter.setPhasePoints(0, {QPointF(5, 0.1)});
    // A QPixmap gets a new cache key when it is painted on or replaced, so the same key shows that
    // the axes were not drawn again.
    QCOMPARE(plotter.plotArea()->pixmap(Qt::ReturnByValue).cacheKey(), axes);
    QCOMPARE(plotter.getMaxX(), 24.0);
    plotter.setPhasePoints(0, {QPointF(30, 0.1)});
    QCOMPARE(plotter.getMaxX(), 36.0);
    QCOMPARE(plotter.getMinX(), -36.0);
    // The point's y is still 0.1; its 30 minutes alone raise the y axis too, from 0.45 to 0.75.
    QVERIFY(qFuzzyCompare(plotter.getMaxY(), 0.75));
    QVERIFY(drawnNear(plotter, plotter.pointsLayerOf(0), QPointF(30, 0.1)));
}

void tst_CtPlotters::ratioMultiplierAddsHatchedParallelogram()
{
    Host host(540, 380);
    u_RatioPlotter plotter(410, 315, host.widget.get());
    // The transparent pen leaves the hatch as the one thing that can put ink on this layer.
    plotter.setUserDefParalStyle(0, QPen(Qt::transparent), QBrush(Qt::blue, Qt::VerPattern));
    plotter.setPhaseVisible(0, true);
    plotter.setAccuracyClass(0, 0.3);
    plotter.setMultiplier(0, 1);
    // At a multiplier of 1 the second parallelogram would coincide with that of the class, so
    // nothing is drawn.
    QVERIFY(plotter.isLayerEmpty(plotter.userDefLayerOf(0)));
    plotter.setMultiplier(0, 2);
    QVERIFY(!plotter.isLayerEmpty(plotter.userDefLayerOf(0)));
    QVERIFY(plotter.isLayerVisible(plotter.userDefLayerOf(0)));
    // Hatched: some columns inside the parallelogram drawn, some not.
    const QImage image = layerImage(plotter, plotter.userDefLayerOf(0));
    // Twenty rows above the middle and just right of it, the row crosses the inside and no edge.
    // The pattern's lines are vertical, so ink and gaps alternate along it.
    const int y = image.height() / 2 - 20;
    int drawn = 0;
    int blank = 0;
    for (int x = image.width() / 2 + 2; x < image.width() / 2 + 40; ++x)
        (qAlpha(image.pixel(x, y)) > 0 ? drawn : blank)++;
    QVERIFY(drawn > 0);
    QVERIFY(blank > 0);
    // The outline follows the class times the multiplier: 0.3 * 2 = 0.6.
    QCOMPARE(plotter.errorParallegramPolygon(0).at(1).y(), 0.6);
}

void tst_CtPlotters::ratioIgnoresNonFinitePoints()
{
    Host host(540, 380);
    u_RatioPlotter plotter(410, 315, host.widget.get());
    // Each point has one finite coordinate. The point is dropped whole, and neither half may reach
    // the scale.
    plotter.setPhasePoints(1, {QPointF(std::nan(""), 0.1), QPointF(2, INFINITY)});
    QVERIFY(std::isfinite(plotter.getMaxX()));
    QVERIFY(std::isfinite(plotter.getMaxY()));
    QVERIFY(plotter.getBufferedPoints(1).isEmpty());
}

// The x axis's labels at +-336 minutes (class 0.6 at ten times, a point
// beyond it), in the look's plot font: the last, "336",
// centred on the area's right edge would run past the window, 10 pixels on.
void tst_CtPlotters::ratioEndLabelsWhole()
{
    Host host(540, 380);
    u_RatioPlotter plotter(410, 315, host.widget.get());
    plotter.setAccuracyClass(0, 0.6);
    // Class 0.6 at ten times acts as 6, whose corner lies at 52 * 6 = 312 minutes; the point at
    // 316 then takes the axis to 336.
    plotter.setMultiplier(0, 10);
    plotter.setPhasePoints(0, {QPointF(316, 0)});
    QCOMPARE(plotter.getMaxX(), 336.0);
    const QImage window = plotter.plotWindow()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(window.width(), 540);
    // The labels' rows, under the area's frame.
    const int top = plotter.topOffset() + 315 + 2;
    QVector<bool> ink(window.width(), false);
    for (int y = top; y < top + 20; ++y) {
        // Collects for each column whether any of the twenty rows has ink. The limit of 128 passes
        // over the faint fringe of smoothed text.
        for (int x = 0; x < window.width(); ++x)
            ink[x] = ink[x] || qAlpha(window.pixel(x, y)) > 128;
    }
    // Whole at both ends: nothing in the window's first and last columns,
    // and ink near each end ("-336" and "336").
    QVERIFY(!ink.first());
    QVERIFY(!ink.last());
    QVERIFY(ink.lastIndexOf(true) > window.width() - 12);
    // "-336" is centred on the area's left edge, so its first ink lies left of that edge. The
    // check before has already shown that there is ink, so indexOf() cannot be -1 here.
    QVERIFY(ink.indexOf(true) < plotter.leftOffset());
}

void tst_CtPlotters::ratioBlinksPerPlotter()
{
    Host one(540, 380);
    Host two(540, 380);
    u_RatioPlotter a(410, 315, one.widget.get());
    u_RatioPlotter b(410, 315, two.widget.get());
    a.setErrText(QStringLiteral("LOW CURRENT"));
    b.setErrText(QStringLiteral("NO PROBE"));
    // Taken before the blinking starts, because a blink can be stopped in its blank half and the
    // text must then come back.
    const QImage textOfA = layerImage(a, a.errLayer());
    a.setErrTextBlink(true);
    b.setErrTextBlink(true);
    QVERIFY(a.isErrTextBlinking() && b.isErrTextBlinking());
    // Stopping one leaves the other blinking and gives each its own text back.
    b.setErrTextBlink(false);
    QVERIFY(a.isErrTextBlinking());
    a.setErrTextBlink(false);
    QCOMPARE(layerImage(a, a.errLayer()), textOfA);
    // An empty text draws nothing.
    a.setErrText(QString());
    QVERIFY(a.isLayerEmpty(a.errLayer()));
}

void tst_CtPlotters::burdenTickLabels()
{
    const QVector<double> burdens = {0, 0.05, 0.1, 0.15, 0.2, 0.35, 0.5, 1, 2, 4, 8};
    Host host(530, 400);
    u_BurdenPlotter plotter(burdens, 415, 320, host.widget.get());
    // Burdens are spaced by their place in the list and not by their value. The eleven of them
    // stand at 0 to 10, place 11 is labelled "--", and half a place is left free at each end.
    QCOMPARE(plotter.getMinX(), -0.5);
    QCOMPARE(plotter.getMaxX(), 11.5);
    const QStringList expected = {"0", "0.05", "0.1", "0.15", "0.2", "0.35", "0.5", "1", "2", "4", "8", "--"};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(plotter.getGradText(XAxis, LINEAR_SCALE, i, 0), expected.at(i));
    // A position between two places has no burden and gets an empty label.
    QCOMPARE(plotter.getGradText(XAxis, LINEAR_SCALE, 0.5, 0), QString());
}

void tst_CtPlotters::burdenGrid_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("wideMin");
    QTest::addColumn<double>("wideMax");
    QTest::addColumn<double>("step");
    // The range grows by 5 % at each end, 0.03 here. Then 0.66 / 6 = 0.11 is rounded to one digit
    // and gives the step 0.1; in the next row 2.75 / 6 = 0.458 gives 0.5.
    QTest::newRow("0 to 0.6") << 0.0 << 0.6 << -0.03 << 0.63 << 0.1;
    QTest::newRow("-2.5 to 0") << -2.5 << 0.0 << -2.625 << 0.125 << 0.5;
}

void tst_CtPlotters::burdenGrid()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, wideMin);
    QFETCH(double, wideMax);
    QFETCH(double, step);
    // The call returns the step and widens min and max in place, so the comparisons after it look
    // at the changed values.
    const double s = u_BurdenPlotter::calcYGrad(min, max);
    QVERIFY(qFuzzyCompare(min, wideMin));
    QVERIFY(qFuzzyCompare(max, wideMax));
    QVERIFY(qFuzzyCompare(s, step));
}

void tst_CtPlotters::burdenFlatValuesKeepFiniteAxes()
{
    Host host(530, 400);
    u_BurdenPlotter plotter({0, 0.05, 0.1}, 415, 320, host.widget.get());
    // With the accuracy lines hidden they cannot widen the range, and the flat data alone decide
    // it.
    plotter.setAccLinesVisible(false);
    plotter.setYMinMax({0, 0});
    plotter.setPhasePoints(0, {{0, 0}, {0.05, 0}, {0.1, std::nan("")}});
    // Equal limits leave a range of 0, whose logarithm is not finite; the plotter has to open the
    // range before it works out a step.
    QVERIFY(std::isfinite(plotter.getMinY()) && std::isfinite(plotter.getMaxY()));
    QVERIFY(plotter.getMaxY() > plotter.getMinY());
    QVERIFY(std::isfinite(plotter.getYGradStep()) && plotter.getYGradStep() > 0);
    // The point that is not a number is left out, and the other two stay.
    QCOMPARE(plotter.getBufferedPoints(0).size(), 2);
}

void tst_CtPlotters::burdenMessageTimersArePerPlotter()
{
    Host one(530, 400);
    Host two(530, 400);
    u_BurdenPlotter a({0, 0.05, 0.1}, 415, 320, one.widget.get());
    u_BurdenPlotter b({0, 0.05, 0.1}, 415, 320, two.widget.get());
    a.setErrText(QStringLiteral("Over current"), u_BurdenPlotter::OVER_CURRENT_STAT);
    b.setErrText(QStringLiteral("Under current"), u_BurdenPlotter::UNDER_CURRENT_STAT);
    QVERIFY(a.isMessageTimerActive());
    // The second plotter's message must start its own timer and leave the first one's running.
    QVERIFY(b.isMessageTimerActive());
    QVERIFY(a.hasDisplayedError());
}

void tst_CtPlotters::gridStepsAgainstNumpy()
{
    // The three grid rules, written again in numpy with the float32 rounding
    // of the step, over ranges of every decade.
    const QString script = QStringLiteral(R"(
import numpy as np
ranges = [(0, 0.6), (-2.5, 0), (0, 100), (0.31, 0.47), (-1234.5, 987.0), (2.0, 2.0004), (0.001, 0.0133), (-7, 3)]
for lo, hi in ranges:
    m = (hi - lo) * 0.05
    bl, bh = lo - m, hi + m
    s = bh - bl
    p = int(np.floor(np.log10(s / 6))) + 1
    b = 10.0 ** p
    q = s / 6 / b
    d = 10.0 ** int(np.ceil(abs(np.log10(q))))
    burden = float(np.round(np.float32((q + 0.001) * d))) / d * b
    al, ah = lo - m, hi + m
    a = abs(ah - al) / 10
    p = int(np.floor(np.log10(a))) + 1
    b = 10.0 ** p
    d = 10.0 ** int(np.ceil(abs(np.log10(a / b))))
    adm = float(np.round(np.float32((a / b + 0.001) * d))) / d * b
    a = abs(hi - lo)
    p = int(np.floor(np.log10(a / 6))) + 1
    b = 10.0 ** p
    s6 = a / 6
    d = 10.0 ** int(np.ceil(abs(np.log10(s6 / b))))
    demag = float(np.round(np.float32((s6 / b + 0.001) * d))) / d * b
    print(repr(lo), repr(hi), repr(burden), repr(bl), repr(bh), repr(adm), repr(demag))
)");
    QProcess py;
    py.start(debianPython(), {QStringLiteral("-c"), script});
    // Fails if Python cannot be started or hangs. A Python without numpy does finish, but prints
    // nothing to standard output, and that case is skipped below.
    QVERIFY(py.waitForFinished(30000));
    const QStringList lines = QString::fromLatin1(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        QSKIP("numpy is not installed (python3-numpy)");
    // One line for each range; fewer would mean that the script stopped on the way.
    QCOMPARE(lines.size(), 8);
    for (const QString& line : lines) {
        const QStringList v = line.split(' ');
        double lo = v[0].toDouble(), hi = v[1].toDouble();
        // calcYGrad() changes the limits it is given, so each rule gets fresh copies of the raw
        // range.
        double bl = lo, bh = hi;
        QCOMPARE(u_BurdenPlotter::calcYGrad(bl, bh), v[2].toDouble());
        QCOMPARE(bl, v[3].toDouble());
        QCOMPARE(bh, v[4].toDouble());
        double al = lo, ah = hi;
        QCOMPARE(u_AdmittancePlotter::calcYGrad(al, ah, 10), v[5].toDouble());
        double dl = lo, dh = hi;
        QCOMPARE(u_DemagPlotter::calcYGrad(dl, dh, 6), v[6].toDouble());
    }
}

void tst_CtPlotters::admittanceGrid()
{
    double min = 0;
    double max = 100;
    // The widened range of 110 over 10 is 11, which rounds to a step of 10.
    QCOMPARE(u_AdmittancePlotter::calcYGrad(min, max, 10), 10.0);
    QCOMPARE(min, -5.0);
    QCOMPARE(max, 105.0);
    Host host(510, 340);
    u_AdmittancePlotter plotter(450, 280, host.widget.get());
    plotter.setPhasePoints(0, {QPointF(0, 2.5)});
    plotter.setPhasePoints(1, {QPointF(3, 2.5)});
    QCOMPARE(plotter.getMinX(), -0.5);
    QCOMPARE(plotter.getMaxX(), 3.5);
    // Both points have the same y, so the axis opens by 0.5 to either side, to 2 and 3, and then
    // by 5 % of that range.
    QVERIFY(qFuzzyCompare(plotter.getMinY(), 2.0 - 0.05));
    QVERIFY(qFuzzyCompare(plotter.getMaxY(), 3.0 + 0.05));
    // The phases are 0 to 2. Points for index 3 are ignored and may not stretch the axes.
    plotter.setPhasePoints(3, {QPointF(9, 9)});
    QCOMPARE(plotter.getMaxX(), 3.5);
}

void tst_CtPlotters::demagGridAndGrowth()
{
    double min = 0;
    double max = 100;
    // Unlike the other two rules this one works on the raw range: 100 / 6 = 16.7 rounds to 20.
    QCOMPARE(u_DemagPlotter::calcYGrad(min, max, 6), 20.0);
    Host host(950, 410);
    u_DemagPlotter plotter(880, 350, host.widget.get());
    QCOMPARE(plotter.getMaxX(), 109.0);
    plotter.setPhasePoints(0, {QPointF(0, 0), QPointF(10, 100)});
    // The first data replace the initial 109 instead of growing from it, and the axis ends at the
    // last point without a margin.
    QCOMPARE(plotter.getMaxX(), 10.0);
    QCOMPARE(plotter.getMaxY(), 100.0);
    QCOMPARE(plotter.getYGradStep(), 20.0);
    // Smaller data do not shrink the axes.
    plotter.setPhasePoints(1, {QPointF(0, 10), QPointF(5, 50)});
    QCOMPARE(plotter.getMaxX(), 10.0);
    QCOMPARE(plotter.getMaxY(), 100.0);
    plotter.setPhasePoints(1, {QPointF(0, 10), QPointF(20, 50)});
    QCOMPARE(plotter.getMaxX(), 20.0);
    // One flat point still gives a usable, finite scale.
    u_DemagPlotter flat(880, 350, host.widget.get());
    flat.setPhasePoints(0, {QPointF(0, 0)});
    QVERIFY(flat.getMaxY() > flat.getMinY());
    // A single point at 0 has no extent in x, so the axis falls back to a length of 1.
    QCOMPARE(flat.getMaxX(), 1.0);
    // The live test's first current does not pin the axis at its initial 109 s.
    flat.setPhasePoints(0, {QPointF(0, 0), QPointF(6.5, 100)});
    QCOMPARE(flat.getMaxX(), 6.5);
}

void tst_CtPlotters::demagHiddenPhaseDrawnWhenShown()
{
    Host host(950, 410);
    u_DemagPlotter plotter(880, 350, host.widget.get());
    plotter.setPhasePoints(0, {QPointF(0, 0), QPointF(10, 100)});
    plotter.setPhaseVisible(2, false);
    plotter.setPhasePoints(2, {QPointF(0, 0), QPointF(50, 100)});
    // Points set while the phase is hidden are kept, but are neither drawn nor counted in the
    // scale until it is shown.
    QVERIFY(plotter.isPhaseEmpty(2));
    QCOMPARE(plotter.getMaxX(), 10.0);
    plotter.setPhaseVisible(2, true);
    QVERIFY(!plotter.isPhaseEmpty(2));
    QCOMPARE(plotter.getMaxX(), 50.0);
    // The point sits in the upper right corner of the new axes, so its own column is just outside
    // the image and drawnNear() finds it through the neighbours.
    QVERIFY(drawnNear(plotter, plotter.pointsLayerOf(2), QPointF(50, 100)));
}

// The tests create QWidgets, which need a QApplication to exist first, so a main without a GUI
// would not do here.
ORVANE_TEST_MAIN(tst_CtPlotters)
#include "tst_CtPlotters.moc"
