#pragma once

#include "Common/ui/utils/u_PhasePlotter.h"

#include <QMap>
#include <QVector>

// The current of up to three CTs (phases 0 to 2) during a demagnetisation,
// over time in seconds. A hidden phase keeps its points and is drawn when
// shown; the axes only ever grow.
class u_DemagPlotter : public u_PhasePlotter
{
    Q_OBJECT

public:
    u_DemagPlotter(int plotWidth, int plotHeight, QWidget* parent);
    ~u_DemagPlotter() override;

    void setPhasePoints(int phase, const QVector<QPointF>& points);
    void setPhaseVisible(int phase, bool visible) override;
    void clear(bool all);
    void forceReplot(int phase) { replotWhenVisible[phase] = true; }

    // The y grid step for about n lines; the limits are not changed.
    static double calcYGrad(double& yMin, double& yMax, int n);
    QVector<QPointF> getBufferedPoints(int phase) const { return phasePointsBuff.value(phase).toVector(); }
    bool isWaitingForReplot(int phase) const { return replotWhenVisible.value(phase, false); }

private:
    void initChart();
    bool replotIfNeedsRescaling() override;

    QMap<int, bool> replotWhenVisible;
};
