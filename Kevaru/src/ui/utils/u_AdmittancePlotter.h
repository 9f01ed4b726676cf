#pragma once

#include "Common/ui/utils/u_AbstractPlotter.h"

#include <QMap>
#include <QVector>

// The admittance of up to three CTs (phases 0 to 2) over the station's
// earlier tests and the current one: x counts the tests, y is millisiemens
// or percent. The axes follow the points, widened by 5 % in y.
class u_AdmittancePlotter : public u_AbstractPlotter
{
    Q_OBJECT

public:
    struct Range
    {
        double min = 0;
        double max = 0;
    };

    u_AdmittancePlotter(int plotWidth, int plotHeight, QWidget* parent);
    ~u_AdmittancePlotter() override;

    void setPhaseColor(int phase, const QColor& color) { phaseColors[phase] = color; }
    void setPhasesAmpTextStyle(const QFont& font, const QColor& color);
    void setPhasePoints(int phase, const QVector<QPointF>& points);
    void setPhaseVisible(int phase, bool visible);
    void clear(bool all);

    // Widens yMin and yMax by 5 % each side; the grid step for about n lines.
    static double calcYGrad(double& yMin, double& yMax, int n);
    QVector<QPointF> getBufferedPoints(int phase) const { return phasePointsBuff.value(phase); }
    int pointsLayerOf(int phase) const { return phaseLayers.value(phase, -1); }

private:
    void initChart();
    void createPlotLayers();
    Range getYPlotLimits() const;
    Range getXPlotLimits() const;
    bool replotIfNeedsRescaling();
    void plotAll();
    void plotPhasePoints(int phase);

    QMap<int, int> phaseLayers;
    QMap<int, int> phaseAmplitudeLayers;
    QFont amplFont;
    QColor amplColor{0xa0, 0xa0, 0xa4};
    QMap<int, QColor> phaseColors;
    QMap<int, bool> phaseVisibility;
    QMap<int, QVector<QPointF>> phasePointsBuff;
};
