#pragma once

#include "Common/ui/reportCreators/KevaruCtSlots.h"

class QPainter;

// The charts of the CT ratio-with-burden section, drawn from the current y
// without moving it: the ratio accuracy plot beside the ratio table, the TCF
// plots at the burden points, and the line charts of the ratio change and of
// the secondary current change against the test burden. A chart whose scale
// or class limit comes out 0 or not finite is drawn without the part that
// would divide by it.
class KevaruCtCharts
{
public:
    static constexpr int plotSide = 740;

    explicit KevaruCtCharts(const KevaruCtSlots& ctSlots, const QVector<CtTestResult>& results)
        : m_slots(ctSlots), m_results(results) {}

    void drawRatioOnlyPlotter(int xOffset, int yOffset);
    // One plot per valid CT side by side, narrowed so that three fit the page.
    void drawRatioWithBurdenPlotters();
    void drawDeltaRatioBurdenLineChart();
    void drawDeltaCurrentBurdenLineChart();

private:
    enum class LineValue { RatioChange, CurrentChange };
    void drawLineChart(LineValue kind);
    void drawTcfPlot(int ct, int k);
    QVector<int> validCts() const;
    QPen dashedPen(int ct, int k) const;

    const KevaruCtSlots& m_slots;
    QVector<CtTestResult> m_results;
};
