#pragma once

#include "Common/ui/utils/u_AbstractPlotter.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>

// Base of the charts that plot a set of points per phase, each phase on a
// layer of its own: the phase's colour, visibility and last points are kept,
// so that a rescale redraws every phase. A chart decides its ranges in
// replotIfNeedsRescaling and adds its own layers (limits, classes, messages)
// in plotAll.
class u_PhasePlotter : public u_AbstractPlotter
{
    Q_OBJECT

public:
    void setPhaseColor(int phase, const QColor& color) { phaseColors[phase] = color; }
    int pointsLayerOf(int phase) const { return phaseLayers.value(phase, -1); }
    QList<QPointF> getBufferedPoints(int phase) const { return phasePointsBuff.value(phase); }
    bool isPhaseEmpty(int phase) const { return isLayerEmpty(pointsLayerOf(phase)); }
    bool hasPhase(int phase) const { return phaseLayers.contains(phase); }
    // Shows or hides a phase's points (and whatever else a chart keeps with them).
    virtual void setPhaseVisible(int phase, bool visible);
    // Forgets every phase's points and shows again every phase that was switched.
    void clear(bool all);
    // Forgets one phase's points and shows it.
    void clear(int phase, bool all);

protected:
    u_PhasePlotter(int plotWidth, int plotHeight, QWidget* parent);

    // The look of every phase's points.
    struct PointStyle
    {
        int radius = 2;
        bool enhance = true; // a dot at every point of the chain
        QColor color;        // of a phase without a colour
    };

    void addPhaseLayer(int phase) { phaseLayers[phase] = createLayer(); }
    // The points that can be placed: both values finite.
    static QList<QPointF> finitePoints(const QList<QPointF>& points);
    void keepPhasePoints(int phase, const QList<QPointF>& points) { phasePointsBuff[phase] = finitePoints(points); }
    // The smallest and largest buffered value on an axis, over the visible
    // phases only when asked; the range is left as given when there is none.
    bool pointLimits(PlotAxis axis, bool visibleOnly, PRange& range) const;
    // Replots the phase alone unless its points made the axes change.
    void showPhasePoints(int phase);
    // Takes the ranges and steps set, redraws the axes and plots everything.
    void redrawAxes();
    void plotVisiblePhases();
    void drawPhasePoints(int phase, const QList<QPointF>& points);

    // Sets new ranges and redraws when the points no longer fit; true then.
    virtual bool replotIfNeedsRescaling() = 0;
    virtual void plotAll() { plotVisiblePhases(); }
    virtual void plotPhasePoints(int phase);

    PointStyle pointStyle;
    QMap<int, int> phaseLayers;
    QMap<int, QColor> phaseColors;
    QMap<int, bool> phaseVisibility;
    QMap<int, QList<QPointF>> phasePointsBuff;
};
