/*
 * Tests the plotter both through its getters and by reading back the pictures it paints. Each
 * plotter sits in a host widget and gets a fixed plot area; what the host has beyond it becomes
 * the margins for labels and titles. The pixel tests set ranges and steps first, then call
 * _resolveScale, then drawCartesian, and only then read the window or a layer. Expected positions
 * follow from the host size, the area size and font metrics.
 */
#include "Common/ui/utils/u_AbstractPlotter.h"
#include "helpers/TestRegistry.h"

#include <QLabel>
#include <QtTest>

class tst_u_AbstractPlotter : public QObject
{
    Q_OBJECT

private slots:
    void tickText_data();
    void tickText();
    void rangesAndSteps();
    void pixelsAndLayers();
    void chainDrawsBetweenPoints();
    void xEndLabelStaysInTheWindow();
    void yLabelsKeepClearOfTheTitle();
    void wideYLabelNarrowedWithoutWarning_data();
    void wideYLabelNarrowedWithoutWarning();
};

namespace {
// Columns of the window picture holding ink (the labels and titles), within
// rows top to bottom.
QVector<bool> inkColumns(const u_AbstractPlotter& plotter, int top, int bottom)
{
    const QImage image = plotter.plotWindow()->pixmap(Qt::ReturnByValue).toImage();
    QVector<bool> ink(image.width(), false);
    // The rows are clamped to the picture, so a band reaching past its edge reads no pixel outside
    // it.
    for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only pixels more than half opaque count, so the faint edge of smoothed text is not
            // ink.
            if (qAlpha(image.pixel(x, y)) > 128)
                ink[x] = true;
        }
    }
    return ink;
}
}

void tst_u_AbstractPlotter::tickText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("nDec");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed decimals") << int(LINEAR_SCALE) << 0.25 << 2 << "0.25";
    QTest::newRow("zero keeps its decimals") << int(LINEAR_SCALE) << 0.0 << 2 << "0.00";
    QTest::newRow("general, trimmed") << int(LINEAR_SCALE) << 1.5 << -1 << "1.5";
    // On a log axis the value is the exponent: -1 gives 10^-1 = 0.1 and 3 gives 10^3 = 1000.
    QTest::newRow("log decade") << int(LOG_SCALE) << -1.0 << -1 << "0.1";
    QTest::newRow("log thousand") << int(LOG_SCALE) << 3.0 << -1 << "1000";
}

void tst_u_AbstractPlotter::tickText()
{
    QFETCH(int, mode);
    QFETCH(double, value);
    QFETCH(int, nDec);
    QFETCH(QString, text);
    QWidget host;
    host.resize(300, 200);
    u_AbstractPlotter plotter(200, 150, &host);
    QCOMPARE(plotter.getGradText(YAxis, PlotScaleMode(mode), value, nDec), text);
    QCOMPARE(u_AbstractPlotter::trimZeros(QStringLiteral("2.000")), QStringLiteral("2"));
    QCOMPARE(u_AbstractPlotter::getNumDecPlaces(0.25), 2);
    // 0.1 held as a float widens to about 0.1000000015 but must still count as one decimal, so
    // digits beyond float precision are not to be counted.
    QCOMPARE(u_AbstractPlotter::getNumDecPlaces(double(float(0.1))), 1);
    QCOMPARE(u_AbstractPlotter::getNumDecPlaces(20), 0);
}

void tst_u_AbstractPlotter::rangesAndSteps()
{
    QWidget host;
    host.resize(300, 200);
    u_AbstractPlotter plotter(200, 150, &host);
    // A reversed range is refused: the maximum reads 0, neither 1 as given nor 5 as if the ends
    // were swapped.
    plotter.setXMinMax({5, 1});
    QCOMPARE(plotter.getMaxX(), 0.0);
    plotter.setXMinMax({1, 5});
    QCOMPARE(plotter.getMaxX(), 5.0);
    // A step of zero is not kept; the getter gives 10 instead.
    plotter.setYGradStep(0);
    QCOMPARE(plotter.getYGradStep(), 10.0);
    // The plot keeps 10 pixels free at the right and the top, which leaves 300 - 200 - 10 = 90 on
    // the left and 200 - 150 - 10 = 40 below.
    QCOMPARE(plotter.leftOffset(), 90);
    QCOMPARE(plotter.bottomOffset(), 40);
}

void tst_u_AbstractPlotter::pixelsAndLayers()
{
    QWidget host;
    host.resize(300, 200);
    u_AbstractPlotter plotter(200, 150, &host);
    QCOMPARE(plotter.createLayer(), 0);
    QCOMPARE(plotter.createLayer(), 1);
    QVERIFY(plotter.isLayerEmpty(0));
    QVERIFY(!plotter.clearLayer(7));
    // Even a call without points marks the layer as used, so isLayerEmpty does not tell whether
    // there is ink on it.
    plotter.plotPoints(0, {}, Qt::red, 2, ChainPointConnect, SOLID_FILL, false);
    QVERIFY(!plotter.isLayerEmpty(0));
    // A layer covers just the plot area, so its pixel (0, 0) is the area's top left corner and not
    // the window's.
    QCOMPARE(plotter.getLayer(1)->geometry(), QRect(90, 10, 200, 150));
    // A parent smaller than the plot gets no pictures, and drawing does nothing.
    QWidget small;
    small.resize(100, 100);
    u_AbstractPlotter none(200, 150, &small);
    QVERIFY(!none.plotWindow());
    none.drawCartesian();
}

void tst_u_AbstractPlotter::chainDrawsBetweenPoints()
{
    QWidget host;
    host.resize(220, 120);
    u_AbstractPlotter plotter(200, 100, &host);
    plotter.setXMinMax({0, 10});
    plotter.setYMinMax({0, 10});
    plotter._resolveScale();
    plotter.drawCartesian();
    const int layer = plotter.createLayer();
    plotter.plotPoints(layer, {QPointF(0, 5), QPointF(10, 5)}, 1, QPen(Qt::darkRed, 1), QBrush(Qt::darkRed),
                       ChainPointConnect, false);
    const QImage image = plotter.getLayer(layer)->pixmap(Qt::ReturnByValue).toImage();
    // y = 5 of 0 to 10 falls on row 50 of 100, and column 100 is midway between the two points, so
    // the colour here comes from the connecting line and not from a marker. Row 20 is off the line
    // and must stay transparent.
    QCOMPARE(QColor(image.pixel(100, 50)), QColor(Qt::darkRed));
    QCOMPARE(qAlpha(image.pixel(100, 20)), 0);
}

void tst_u_AbstractPlotter::xEndLabelStaysInTheWindow()
{
    // The CT ratio plot's margins: 10 pixels right of the area.
    QWidget host;
    host.resize(220, 140);
    u_AbstractPlotter plotter(200, 100, &host);
    plotter.setXMinMax({-336, 336});
    plotter.setXGradStep(56);
    plotter.setYMinMax({-1, 1});
    plotter.setYGradVisible(false);
    plotter.setYShowGradMinMax(false);
    plotter._resolveScale();
    plotter.drawCartesian();
    // First row below the plot area, where the x labels are drawn.
    const int labels = plotter.topOffset() + 100;
    const QVector<bool> ink = inkColumns(plotter, labels, 140);
    // "336" is drawn whole: its ink ends before the window's last column.
    QVERIFY(!ink.last());
    // Without this the check above would also pass with no label drawn. The area ends at column 10
    // + 200 = 210, so 205 is just inside its right edge.
    QVERIFY(ink.at(205));
}

void tst_u_AbstractPlotter::yLabelsKeepClearOfTheTitle()
{
    // The demagnetisation plot: six-character labels in a 60-pixel margin.
    QWidget host;
    host.resize(950, 410);
    u_AbstractPlotter plotter(880, 350, &host);
    plotter.setXMinMax({0, 6});
    plotter.setXGradStep(1);
    plotter.setYMinMax({99.5, 100.5});
    plotter.setYGradStep(0.25);
    plotter.setYGradNumDecPlaces(2);
    plotter.setAxesLabels(QStringLiteral("Time (Seconds)"), QStringLiteral("Current (%)"));
    plotter._resolveScale();
    plotter.drawCartesian();
    // Only the left margin is kept, 950 - 880 - 10 = 60 columns, so nothing drawn further right
    // counts.
    const QVector<bool> ink = inkColumns(plotter, plotter.topOffset(), plotter.topOffset() + 350).mid(0, 60);
    const int first = int(ink.indexOf(true));
    // Ink must also reach the last columns of the margin, or the labels are missing and the gap
    // measured below means nothing.
    QVERIFY(first >= 0 && ink.lastIndexOf(true) > 50);
    // The title reads upward with its baseline at its font's height: its ink
    // ends at most a descent further right.
    QFont titleFont(QStringLiteral("Arial"), 12);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // The letters of the upright title share the same columns, so its ink is taken as one unbroken
    // run. If labels touched it, the run would go on into them and break the limit below.
    int titleEnd = first;
    while (titleEnd + 1 < ink.size() && ink.at(titleEnd + 1))
        ++titleEnd;
    QVERIFY2(titleEnd <= title.height() + title.descent() + 1, qPrintable(QString::number(titleEnd)));
    // Then at least two blank columns before the labels.
    int gap = 0;
    while (titleEnd + 1 + gap < ink.size() && !ink.at(titleEnd + 1 + gap))
        ++gap;
    QVERIFY2(gap >= 2, qPrintable(QStringLiteral("blank columns between title and labels: %1").arg(gap)));
}

void tst_u_AbstractPlotter::wideYLabelNarrowedWithoutWarning_data()
{
    QTest::addColumn<int>("stretch");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("warns");
    // A font that leaves its stretch unset starts from 100.
    QTest::newRow("unset") << int(QFont::AnyStretch) << QStringLiteral("1000.50") << false;
    QTest::newRow("normal") << int(QFont::Unstretched) << QStringLiteral("1000.50") << false;
    // Still too wide at the narrowest stretch: one more step falls out of range.
    QTest::newRow("out of range") << 1 << QString(1000, QLatin1Char('W')) << true;
}

void tst_u_AbstractPlotter::wideYLabelNarrowedWithoutWarning()
{
    QFETCH(int, stretch);
    QFETCH(QString, label);
    QFETCH(bool, warns);
    // Labels wider than the margin left of the area.
    QWidget host;
    host.resize(300, 140);
    u_AbstractPlotter plotter(240, 100, &host);
    QFont font(QStringLiteral("Liberation Sans"), 10);
    // AnyStretch is 0, which setStretch does not accept, so the unset row leaves the font as it
    // was built.
    if (stretch != QFont::AnyStretch)
        font.setStretch(stretch);
    plotter.setYGradFont(font);
    plotter.setXGradVisible(false);
    plotter.setYShowGradMinMax(false);
    plotter.setXMinMax({0, 1});
    plotter.setYMinMax({1000.25, 1000.75});
    plotter.setYGradStep(0.25);
    // The same text for each tick, so the width to fit does not depend on the value.
    plotter.setYGradMaker([label](double) { return label; });
    QFont titleFont(QStringLiteral("Arial"), 12);
    titleFont.setBold(true);
    // Room for a label once the title and the gaps are taken off. The margin is 300 - 240 - 10 =
    // 50, so a title 18 pixels high would leave 50 - 18 - 9 = 23.
    const int limit = plotter.leftOffset() - QFontMetrics(titleFont).height() - 9;
    // The fonts installed decide the widths; if the label fitted unaided, nothing would be
    // narrowed and the test would prove nothing.
    QVERIFY(QFontMetrics(font).horizontalAdvance(label) >= limit);
    plotter._resolveScale();
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing. The list therefore outlives a data row and is cleared for each.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && text.contains(QStringLiteral("Invalid stretch factor value")))
            warnings << text;
    });
    plotter.drawCartesian();
    // Put back before the first check, since a failed check returns at once and would leave the
    // handler installed.
    qInstallMessageHandler(previous);
    QCOMPARE(!warnings.isEmpty(), warns);
    // One step down from stretch 1 is 0, the value the message must name. The label is not fitted
    // in this row, so the ink checks below do not apply.
    if (warns) {
        QVERIFY2(warnings.first().contains(QStringLiteral("value:  0 !\nDefaulting to 100")), qPrintable(warnings.first()));
        return;
    }
    // Narrowed into its space: the ink starts right of where the axis title goes.
    const QVector<bool> ink = inkColumns(plotter, plotter.topOffset(), plotter.topOffset() + 100);
    // Labels end 3 pixels left of the area and may take up to the limit: with 23 as above, ink may
    // start at 50 - 3 - 23 = 24. A picture without ink gives -1 and fails too.
    QVERIFY(ink.indexOf(true) >= plotter.leftOffset() - 3 - limit);
    // Narrower, not smaller: the middle label keeps the height of its font.
    const QImage image = plotter.plotWindow()->pixmap(Qt::ReturnByValue).toImage();
    int top = -1;
    int bottom = -1;
    // The ticks 1000.25, 1000.50 and 1000.75 lie at rows 100, 50 and 0 of the area, so rows 30 to
    // 69 take in the middle label and miss the centres of the others.
    for (int y = plotter.topOffset() + 30; y < plotter.topOffset() + 70; ++y) {
        for (int x = 0; x < plotter.leftOffset(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                // The top is set by the first inked row only, while the bottom moves on with each
                // further one.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // The tight rectangle measures the ink of this text, as the scan does; the font's full height
    // would include blank space. Two pixels are allowed for rounding and smoothing.
    const int height = QFontMetrics(font).tightBoundingRect(label).height();
    QVERIFY2(qAbs(bottom - top + 1 - height) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(bottom - top + 1).arg(height)));
}

ORVANE_TEST_MAIN(tst_u_AbstractPlotter)
#include "tst_u_AbstractPlotter.moc"
