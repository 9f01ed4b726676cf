#pragma once

#include "Common/ui/utils/u_AbstractPlotter.h"

#include <QMap>
#include <QVector>

// The current of up to three CTs (phases 0 to 2) during a demagnetisation,
// over time in seconds. A hidden phase keeps its points and is drawn when
// shown; the axes only ever grow.
class u_DemagPlotter : public u_AbstractPlotter
{
    Q_OBJECT

public:
    struct Range
    {
        double min = 0;
        double max = 0;
    };

    u_DemagPlotter(int plotWidth, int plotHeight, QWidget* parent);
    ~u_DemagPlotter() override;

    void setPhaseColor(int phase, const QColor& color) { phaseColors[phase] = color; }
    void setPhasePoints(int phase, const QVector<QPointF>& points);
    void setPhaseVisible(int phase, bool visible);
    void clear(bool all);
    bool isPhaseEmpty(int phase) const { return isLayerEmpty(phaseLayers.value(phase, -1)); }
    void forceReplot(int phase) { replotWhenVisible[phase] = true; }

    // The y grid step for about n lines; the limits are not changed.
    static double calcYGrad(double& yMin, double& yMax, int n);
    QVector<QPointF> getBufferedPoints(int phase) const { return phasePointsBuff.value(phase); }
    bool isWaitingForReplot(int phase) const { return replotWhenVisible.value(phase, false); }
    int pointsLayerOf(int phase) const { return phaseLayers.value(phase, -1); }

private:
    void initChart();
    void createPlotLayers();
    Range getYPlotLimits() const;
    Range getXPlotLimits() const;
    bool replotIfNeedRescaling();
    void plotAll();
    void plotPhasePoints(int phase);

    QMap<int, int> phaseLayers;
    QMap<int, QColor> phaseColors;
    QMap<int, bool> phaseVisibility;
    QMap<int, QVector<QPointF>> phasePointsBuff;
    QMap<int, bool> replotWhenVisible;
};
