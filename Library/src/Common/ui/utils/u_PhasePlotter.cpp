#include "u_PhasePlotter.h"

#include <cmath>

u_PhasePlotter::u_PhasePlotter(int plotWidth, int plotHeight, QWidget* parent)
    : u_AbstractPlotter(plotWidth, plotHeight, parent)
{
}

void u_PhasePlotter::setPhaseVisible(int phase, bool visible)
{
    if (!hasPhase(phase))
        return;
    phaseVisibility[phase] = visible;
    setLayerVisible(phaseLayers.value(phase), visible);
}

void u_PhasePlotter::clear(bool all)
{
    u_AbstractPlotter::clear(all);
    phasePointsBuff.clear();
    for (auto it = phaseVisibility.begin(); it != phaseVisibility.end(); ++it)
        setPhaseVisible(it.key(), true);
}

void u_PhasePlotter::clear(int phase, bool all)
{
    u_AbstractPlotter::clear(all);
    phasePointsBuff.remove(phase);
    setPhaseVisible(phase, true);
}

QList<QPointF> u_PhasePlotter::finitePoints(const QList<QPointF>& points)
{
    QList<QPointF> kept;
    for (const QPointF& p : points) {
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            kept << p;
    }
    return kept;
}

bool u_PhasePlotter::pointLimits(PlotAxis axis, bool visibleOnly, PRange& range) const
{
    bool any = false;
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        if (visibleOnly && !phaseVisibility.value(it.key(), true))
            continue;
        for (const QPointF& p : it.value()) {
            const double v = axis == XAxis ? p.x() : p.y();
            range.min = any ? qMin(range.min, v) : v;
            range.max = any ? qMax(range.max, v) : v;
            any = true;
        }
    }
    return any;
}

void u_PhasePlotter::showPhasePoints(int phase)
{
    if (!replotIfNeedsRescaling())
        plotPhasePoints(phase);
}

void u_PhasePlotter::redrawAxes()
{
    _resolveScale();
    drawCartesian();
    plotAll();
}

void u_PhasePlotter::plotVisiblePhases()
{
    for (auto it = phasePointsBuff.cbegin(); it != phasePointsBuff.cend(); ++it) {
        if (phaseVisibility.value(it.key(), true))
            plotPhasePoints(it.key());
    }
}

void u_PhasePlotter::plotPhasePoints(int phase)
{
    const QList<QPointF> points = phasePointsBuff.value(phase);
    if (points.isEmpty() || !hasPhase(phase))
        return;
    drawPhasePoints(phase, points);
}

void u_PhasePlotter::drawPhasePoints(int phase, const QList<QPointF>& points)
{
    const int layer = phaseLayers.value(phase);
    clearLayer(layer);
    plotPoints(layer, points, phaseColors.value(phase, pointStyle.color), pointStyle.radius, ChainPointConnect,
               SOLID_FILL, pointStyle.enhance);
}
