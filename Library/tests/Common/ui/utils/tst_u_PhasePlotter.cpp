#include "Common/ui/utils/u_PhasePlotter.h"
#include "helpers/TestRegistry.h"

#include <QLabel>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {
// A chart whose axes are the points' limits: it rescales whenever the
// points leave them, and counts what it draws.
class FittingPlotter : public u_PhasePlotter
{
public:
    explicit FittingPlotter(QWidget* parent) : u_PhasePlotter(200, 100, parent)
    {
        pointStyle.color = Qt::black;
        setXMinMax({0, 10});
        setYMinMax({0, 10});
        _resolveScale();
        drawCartesian();
        for (int phase = 0; phase < 3; ++phase)
            addPhaseLayer(phase);
    }

    void setPhasePoints(int phase, const QList<QPointF>& points)
    {
        keepPhasePoints(phase, points);
        showPhasePoints(phase);
    }
    bool limits(PlotAxis axis, bool visibleOnly, PRange& range) const { return pointLimits(axis, visibleOnly, range); }

    int fullReplots = 0;
    QList<int> phasesPlotted;

protected:
    bool replotIfNeedsRescaling() override
    {
        PRange x{getMinX(), getMaxX()};
        PRange y{getMinY(), getMaxY()};
        pointLimits(XAxis, true, x);
        pointLimits(YAxis, true, y);
        if (x.min >= getMinX() && x.max <= getMaxX() && y.min >= getMinY() && y.max <= getMaxY())
            return false;
        setXMinMax({qMin(x.min, getMinX()), qMax(x.max, getMaxX())});
        setYMinMax({qMin(y.min, getMinY()), qMax(y.max, getMaxY())});
        redrawAxes();
        return true;
    }
    void plotAll() override
    {
        ++fullReplots;
        u_PhasePlotter::plotAll();
    }
    void plotPhasePoints(int phase) override
    {
        phasesPlotted << phase;
        u_PhasePlotter::plotPhasePoints(phase);
    }
};

struct Host
{
    Host() { widget.resize(220, 120); }
    QWidget widget;
};

QColor colourAt(const FittingPlotter& plotter, int phase, QPointF value)
{
    const QImage image = plotter.getLayer(plotter.pointsLayerOf(phase))->pixmap(Qt::ReturnByValue).toImage();
    const double x = (value.x() - plotter.getMinX()) * image.width() / (plotter.getMaxX() - plotter.getMinX());
    const double y = image.height() - (value.y() - plotter.getMinY()) * image.height() / (plotter.getMaxY() - plotter.getMinY());
    return image.pixelColor(qBound(0, int(x), image.width() - 1), qBound(0, int(y), image.height() - 1));
}

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinite = std::numeric_limits<double>::infinity();
}

using Points = QList<QPointF>;

class tst_u_PhasePlotter : public QObject
{
    Q_OBJECT

private slots:
    void onlyFinitePointsKept();
    void pointLimits_data();
    void pointLimits();
    void phaseAloneOrEverything();
    void visibilityAndClear();
    void colourOfAPhase();
};

void tst_u_PhasePlotter::onlyFinitePointsKept()
{
    Host host;
    FittingPlotter plotter(&host.widget);
    plotter.setPhasePoints(0, {QPointF(1, 1), QPointF(notANumber, 2), QPointF(3, infinite), QPointF(-infinite, 4), QPointF(5, 5)});
    QCOMPARE(plotter.getBufferedPoints(0), (Points{QPointF(1, 1), QPointF(5, 5)}));
    // Nothing that cannot be placed reaches the axes.
    plotter.setPhasePoints(1, {QPointF(notANumber, notANumber), QPointF(1e6, infinite)});
    QVERIFY(plotter.getBufferedPoints(1).isEmpty());
    QCOMPARE(plotter.getMaxX(), 10.0);
    QCOMPARE(plotter.getMaxY(), 10.0);
}

void tst_u_PhasePlotter::pointLimits_data()
{
    QTest::addColumn<bool>("phase1Visible");
    QTest::addColumn<bool>("visibleOnly");
    QTest::addColumn<bool>("any");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // Phase 0 spans x 2 to 4, phase 1 x -3 to 8.
    QTest::newRow("every phase") << true << false << true << -3.0 << 8.0;
    QTest::newRow("hidden phase counted") << false << false << true << -3.0 << 8.0;
    QTest::newRow("hidden phase left out") << false << true << true << 2.0 << 4.0;
}

void tst_u_PhasePlotter::pointLimits()
{
    QFETCH(bool, phase1Visible);
    QFETCH(bool, visibleOnly);
    QFETCH(bool, any);
    QFETCH(double, min);
    QFETCH(double, max);
    Host host;
    FittingPlotter plotter(&host.widget);
    PRange untouched{-1, 1};
    QVERIFY(!plotter.limits(XAxis, false, untouched));
    QCOMPARE(untouched.min, -1.0);
    QCOMPARE(untouched.max, 1.0);

    plotter.setPhaseVisible(1, phase1Visible);
    plotter.setPhasePoints(0, {QPointF(4, 1), QPointF(2, 1)});
    plotter.setPhasePoints(1, {QPointF(-3, 1), QPointF(8, 1)});
    PRange range{100, 200};
    QCOMPARE(plotter.limits(XAxis, visibleOnly, range), any);
    QCOMPARE(range.min, min);
    QCOMPARE(range.max, max);
}

void tst_u_PhasePlotter::phaseAloneOrEverything()
{
    Host host;
    FittingPlotter plotter(&host.widget);
    plotter.setPhaseVisible(2, false);
    plotter.setPhasePoints(2, {QPointF(1, 1)});
    plotter.setPhasePoints(0, {QPointF(2, 2), QPointF(3, 3)});
    const qint64 axes = plotter.plotArea()->pixmap(Qt::ReturnByValue).cacheKey();
    // Within the axes: the phase alone, the axes untouched.
    QCOMPARE(plotter.fullReplots, 0);
    QCOMPARE(plotter.phasesPlotted, (QList<int>{2, 0}));
    QVERIFY(!plotter.isPhaseEmpty(0));

    plotter.phasesPlotted.clear();
    plotter.setPhasePoints(1, {QPointF(20, 5)});
    QCOMPARE(plotter.getMaxX(), 20.0);
    QVERIFY(plotter.plotArea()->pixmap(Qt::ReturnByValue).cacheKey() != axes);
    // Outside: the axes again and every visible phase on them; the hidden one waits.
    QCOMPARE(plotter.fullReplots, 1);
    QCOMPARE(plotter.phasesPlotted, (QList<int>{0, 1}));
}

void tst_u_PhasePlotter::visibilityAndClear()
{
    Host host;
    FittingPlotter plotter(&host.widget);
    host.widget.show();
    plotter.setPhaseVisible(7, false); // no such phase: nothing happens
    QVERIFY(!plotter.hasPhase(7));
    QCOMPARE(plotter.pointsLayerOf(7), -1);

    plotter.setPhasePoints(0, {QPointF(1, 1)});
    plotter.setPhasePoints(1, {QPointF(2, 2)});
    plotter.setPhaseVisible(1, false);
    QVERIFY(!plotter.isLayerVisible(plotter.pointsLayerOf(1)));

    plotter.clear(0, true);
    QVERIFY(plotter.getBufferedPoints(0).isEmpty());
    QCOMPARE(plotter.getBufferedPoints(1), (Points{QPointF(2, 2)}));
    QVERIFY(!plotter.isLayerVisible(plotter.pointsLayerOf(1)));

    plotter.clear(true);
    QVERIFY(plotter.getBufferedPoints(1).isEmpty());
    QVERIFY(plotter.isPhaseEmpty(0));
    // A phase switched off is shown again.
    QVERIFY(plotter.isLayerVisible(plotter.pointsLayerOf(1)));
}

void tst_u_PhasePlotter::colourOfAPhase()
{
    Host host;
    FittingPlotter plotter(&host.widget);
    plotter.setPhaseColor(1, Qt::red);
    plotter.setPhasePoints(0, {QPointF(2, 5), QPointF(8, 5)});
    plotter.setPhasePoints(1, {QPointF(2, 5), QPointF(8, 5)});
    QCOMPARE(colourAt(plotter, 0, QPointF(5, 5)), QColor(Qt::black));
    QCOMPARE(colourAt(plotter, 1, QPointF(5, 5)), QColor(Qt::red));
}

ORVANE_TEST_MAIN(tst_u_PhasePlotter)
#include "tst_u_PhasePlotter.moc"
