/*
 * Draws one curve per phase against time and rescales when visible points leave the current axes.
 * setPhasePoints filters and buffers the points of a phase; a visible phase is drawn at once, a
 * hidden one is flagged in replotWhenVisible and drawn by setPhaseVisible. Limits are taken from
 * visible phases, so visibility has to be up to date before a rescale is tried. A y range of 0 to
 * 0 marks axes that have not been fitted yet.
 */
#include "u_DemagPlotter.h"

#include <QDebug>

#include <cmath>

u_DemagPlotter::u_DemagPlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_AbstractPlotter(plotWidth, plotHeight, parent)
{
    initChart();
    createPlotLayers();
}

u_DemagPlotter::~u_DemagPlotter() = default;

void u_DemagPlotter::initChart()
{
    setXMinMax({0, 109});
    // This empty range is the mark that replotIfNeedRescaling reads as not fitted yet.
    setYMinMax({0, 0});
    setXGradStep(0);
    setYGradStep(1);
    setAxesLabels(QStringLiteral("Time (Seconds)"), QStringLiteral("Current (%)"));
    _resolveScale();
    drawCartesian();
}

void u_DemagPlotter::createPlotLayers()
{
    for (int phase = 0; phase < 3; ++phase) {
        phaseLayers[phase] = createLayer();
        phaseVisibility[phase] = true;
        replotWhenVisible[phase] = false;
    }
}

// For 0 to 100 and n = 6 the raw step is 16.7 and b is 100; 0.167 rounds to 2 tenths, so the grid
// step is 20.
double u_DemagPlotter::calcYGrad(double& yMin, double& yMax, int n)
{
    const double a = std::fabs(yMax - yMin);
    const int p = int(std::floor(std::log10(a / n))) + 1;
    const double b = std::pow(10.0, p);
    const double s = a / 6;
    const double c = std::log10(s / b);
    const double d = std::pow(10.0, int(std::ceil(std::fabs(c))));
    const float e = std::round(float((s / b + 0.001) * d));
    return double(e) / d * b;
}

u_DemagPlotter::Range u_DemagPlotter::getXPlotLimits() const
{
    Range r;
    bool any = false;
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        // A hidden curve must not stretch the axes; its points count once it is shown.
        if (!phaseVisibility.value(it.key(), true))
            continue;
        for (const QPointF& p : it.value()) {
            r.min = any ? qMin(r.min, p.x()) : p.x();
            r.max = any ? qMax(r.max, p.x()) : p.x();
            any = true;
        }
    }
    return r;
}

u_DemagPlotter::Range u_DemagPlotter::getYPlotLimits() const
{
    Range r;
    bool any = false;
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        if (!phaseVisibility.value(it.key(), true))
            continue;
        for (const QPointF& p : it.value()) {
            r.min = any ? qMin(r.min, p.y()) : p.y();
            r.max = any ? qMax(r.max, p.y()) : p.y();
            any = true;
        }
    }
    return r;
}

bool u_DemagPlotter::replotIfNeedRescaling()
{
    double xMax = getXPlotLimits().max;
    Range y = getYPlotLimits();
    // A flat or single-point set has no span: give it one, so that the
    // scale stays finite.
    if (!(y.max > y.min)) {
        y.min -= 0.5;
        y.max += 0.5;
    }
    // A first current at 0 s has no time span yet: one second, not the
    // initial 109 s, which the axes would then never leave (and whose
    // one-second labels run together).
    if (!(xMax > 0))
        xMax = 1.0;
    const double step = calcYGrad(y.min, y.max, 6);
    if (!std::isfinite(step) || !(step > 0))
        return false;
    // Unfitted axes take the range of the points even where that is smaller than the initial one.
    // Later a rescale needs a point outside the axes.
    const bool unset = getMinY() == 0 && getMaxY() == 0;
    if (!unset && xMax <= getMaxX() && y.min >= getMinY() && y.max <= getMaxY())
        return false;
    // All the limits come from the visible points, not just the one that was exceeded. The time
    // axis starts at 0 whatever the first point's time is.
    setXMinMax({0, xMax});
    setYMinMax({y.min, y.max});
    setXGradStep(1);
    setYGradStep(step);
    _resolveScale();
    drawCartesian();
    // A changed scale moves every curve, so all visible phases are drawn again from their buffers.
    plotAll();
    return true;
}

void u_DemagPlotter::setPhasePoints(int phase, const QVector<QPointF>& points)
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
    // An empty or wholly non-finite set leaves the earlier points and their curve in place.
    if (kept.isEmpty())
        return;
    phasePointsBuff[phase] = kept;
    // The points are stored before this check, so the latest set is the one drawn when the phase
    // is shown.
    if (!phaseVisibility.value(phase, true)) {
        replotWhenVisible[phase] = true;
        return;
    }
    if (!replotIfNeedRescaling())
        plotPhasePoints(phase);
}

void u_DemagPlotter::plotAll()
{
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        if (phaseVisibility.value(it.key(), true))
            plotPhasePoints(it.key());
    }
}

void u_DemagPlotter::plotPhasePoints(int phase)
{
    const QVector<QPointF> points = phasePointsBuff.value(phase);
    if (points.isEmpty())
        return;
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << ": Layer index for phase " << phase << " not found!";
        return;
    }
    const int layer = phaseLayers.value(phase);
    clearLayer(layer);
    plotPoints(layer, points.toList(), phaseColors.value(phase), 2, ChainPointConnect, SOLID_FILL, false);
}

void u_DemagPlotter::setPhaseVisible(int phase, bool visible)
{
    if (!phaseLayers.contains(phase)) {
        qDebug() << Q_FUNC_INFO << ": Invalid phase value " << phase;
        return;
    }
    // Visibility is set before the rescale, since the limits skip phases marked as hidden.
    phaseVisibility[phase] = visible;
    setLayerVisible(phaseLayers.value(phase), visible);
    // The flag is set by setPhasePoints on a hidden phase, by clear and by forceReplot; one redraw
    // uses it up.
    if (visible && replotWhenVisible.value(phase, false)) {
        if (!replotIfNeedRescaling())
            plotPhasePoints(phase);
        replotWhenVisible[phase] = false;
    }
}

void u_DemagPlotter::clear(bool all)
{
    u_AbstractPlotter::clear(all);
    phasePointsBuff.clear();
    for (auto it = phaseVisibility.begin(); it != phaseVisibility.end(); ++it) {
        setPhaseVisible(it.key(), true);
        // Set after setPhaseVisible, which would reset the flag if it were set first.
        replotWhenVisible[it.key()] = true;
    }
}
