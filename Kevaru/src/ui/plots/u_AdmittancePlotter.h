#pragma once

#include "Common/ui/utils/u_PhasePlotter.h"

#include <QMap>
#include <QVector>

// The admittance of up to three CTs (phases 0 to 2) over the station's
// earlier tests and the current one: x counts the tests, y is millisiemens
// or percent. The axes follow the points, widened by 5 % in y.
class u_AdmittancePlotter : public u_PhasePlotter
{
    Q_OBJECT

public:
    u_AdmittancePlotter(int plotWidth, int plotHeight, QWidget* parent);
    ~u_AdmittancePlotter() override;

    void setPhasesAmpTextStyle(const QFont& font, const QColor& color);
    void setPhasePoints(int phase, const QVector<QPointF>& points);
    void setPhaseVisible(int phase, bool visible) override;

    // Widens yMin and yMax by 5 % each side; the grid step for about n lines.
    static double calcYGrad(double& yMin, double& yMax, int n);
    QVector<QPointF> getBufferedPoints(int phase) const { return phasePointsBuff.value(phase).toVector(); }

private:
    void initChart();
    bool replotIfNeedsRescaling() override;

    QMap<int, int> phaseAmplitudeLayers;
    QFont amplFont;
    QColor amplColor{0xa0, 0xa0, 0xa4};
};
