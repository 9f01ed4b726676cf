/*
 * Draws one curve per phase, each on a layer of its own, with axes fitted to the points. Points
 * enter through setPhasePoints, which drops non-finite ones, buffers the rest and then either
 * rescales and redraws the visible phases or redraws just the one. The buffer is what allows a
 * redraw under new axes. Layers are created once in the constructor, and setPhasePoints and
 * setPhaseVisible refuse a phase that has none.
 */
#include "u_AdmittancePlotter.h"

#include <QDebug>

#include <cmath>

u_AdmittancePlotter::u_AdmittancePlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_AbstractPlotter(plotWidth, plotHeight, parent), amplFont(QStringLiteral("Arial"), 8)
{
    amplFont.setBold(true);
    initChart();
    createPlotLayers();
}

u_AdmittancePlotter::~u_AdmittancePlotter() = default;

void u_AdmittancePlotter::initChart()
{
    // Placeholder axes for the empty chart; the first points replace both ranges and the y step.
    setXMinMax({0, 1});
    setYMinMax({-1, 1});
    setXGradStep(1);
    setYGradStep(2);
    setXAxisLabel(QStringLiteral("Previous Results"));
    _resolveScale();
    drawCartesian();
}

void u_AdmittancePlotter::createPlotLayers()
{
    for (int phase = 0; phase < 3; ++phase) {
        phaseLayers[phase] = createLayer();
        phaseAmplitudeLayers[phase] = createLayer();
    }
}

void u_AdmittancePlotter::setPhasesAmpTextStyle(const QFont& font, const QColor& color)
{
    amplFont = font;
    amplColor = color;
}

// The limits are changed in place, so the caller must use them together with the returned step.
// For 0 to 10 and n = 10 they become -0.5 and 10.5, the raw step is 1.1 and the result is 1.
double u_AdmittancePlotter::calcYGrad(double& yMin, double& yMax, int n)
{
    const double m = (yMax - yMin) * 0.05;
    yMax += m;
    yMin -= m;
    const double s = std::fabs(yMax - yMin) / n;
    const int p = int(std::floor(std::log10(s))) + 1;
    const double b = std::pow(10.0, p);
    const double c = std::log10(s / b);
    const double d = std::pow(10.0, int(std::ceil(std::fabs(c))));
    // The step is rounded to the leading digit of s / b: 0.11 gives d = 10 and e = 1, scaled back
    // by b = 10 to 1.
    const float e = std::round(float((s / b + 0.001) * d));
    return double(e) / d * b;
}

u_AdmittancePlotter::Range u_AdmittancePlotter::getXPlotLimits() const
{
    Range r{getMinX(), getMaxX()};
    bool any = false;
    // Hidden phases count too, so showing or hiding a curve does not move the axes.
    for (const QVector<QPointF>& points : phasePointsBuff) {
        for (const QPointF& p : points) {
            r.min = any ? qMin(r.min, p.x()) : p.x();
            r.max = any ? qMax(r.max, p.x()) : p.x();
            any = true;
        }
    }
    return r;
}

u_AdmittancePlotter::Range u_AdmittancePlotter::getYPlotLimits() const
{
    Range r{getMinY(), getMaxY()};
    bool any = false;
    for (const QVector<QPointF>& points : phasePointsBuff) {
        for (const QPointF& p : points) {
            r.min = any ? qMin(r.min, p.y()) : p.y();
            r.max = any ? qMax(r.max, p.y()) : p.y();
            any = true;
        }
    }
    // Equal values have no span, and calcYGrad would take the logarithm of zero. A flat line at 3
    // gets 2.5 to 3.5 here.
    if (any && r.min == r.max) {
        r.min -= 0.5;
        r.max += 0.5;
    }
    return r;
}

bool u_AdmittancePlotter::replotIfNeedsRescaling()
{
    const double xMax = getXPlotLimits().max;
    Range y = getYPlotLimits();
    const double step = calcYGrad(y.min, y.max, 10);
    if (!std::isfinite(step) || !(step > 0) || !std::isfinite(xMax))
        return false;
    // An exact comparison is enough, because unchanged points yield the same doubles again.
    if (getMinX() == -0.5 && getMaxX() == xMax + 0.5 && getMinY() == y.min && getMaxY() == y.max)
        return false;
    // Half a unit on either side keeps the first and last test off the frame: tests 0 to 4 give
    // -0.5 to 4.5.
    setXMinMax({-0.5, xMax + 0.5});
    setYMinMax({y.min, y.max});
    setYGradStep(step);
    _resolveScale();
    drawCartesian();
    plotAll();
    return true;
}

void u_AdmittancePlotter::setPhasePoints(int phase, const QVector<QPointF>& points)
{
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    QVector<QPointF> kept;
    for (const QPointF& p : points) {
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            kept << p;
    }
    phasePointsBuff[phase] = kept;
    if (!replotIfNeedsRescaling())
        plotPhasePoints(phase);
}

void u_AdmittancePlotter::plotAll()
{
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        if (phaseVisibility.value(it.key(), true))
            plotPhasePoints(it.key());
    }
}

void u_AdmittancePlotter::plotPhasePoints(int phase)
{
    const QVector<QPointF> points = phasePointsBuff.value(phase);
    if (points.isEmpty())
        return;
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << ": Layer index for phase " << phase << " not found!";
        return;
    }
    const int layer = phaseLayers.value(phase);
    // The layer holds the previous curve of this phase, which would otherwise stay under the new
    // one.
    clearLayer(layer);
    plotPoints(layer, points.toList(), phaseColors.value(phase), 2, ChainPointConnect, SOLID_FILL, true);
}

void u_AdmittancePlotter::setPhaseVisible(int phase, bool visible)
{
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    phaseVisibility[phase] = visible;
    setLayerVisible(phaseLayers.value(phase), visible);
}

void u_AdmittancePlotter::clear(bool all)
{
    u_AbstractPlotter::clear(all);
    phasePointsBuff.clear();
    // setPhaseVisible assigns to a key that exists already, so the iterator stays valid.
    for (auto it = phaseVisibility.begin(); it != phaseVisibility.end(); ++it)
        setPhaseVisible(it.key(), true);
}
