#pragma once

#include "Common/ui/utils/u_PhasePlotter.h"

#include <QMap>
#include <QVector>

class QTimer;

// A value per burden step (by default the change of a CT's secondary current
// in percent) of up to three CTs (phases 0 to 2). The x axis is the position
// of a burden in a fixed list, labelled with the burden; per phase it draws
// the points, the accuracy line at minus the limit, the burden-class line and
// the hatched pass region. The y range only grows with the data unless a
// page resets it to (0, 0).
class u_BurdenPlotter : public u_PhasePlotter
{
    Q_OBJECT

public:
    enum CurrStatus { OVER_CURRENT_STAT = 0, UNDER_CURRENT_STAT = 1, LOW_ACC_CURR_STAT = 2, INVALID_CURR_STAT = 3 };
    using Range = PRange;

    u_BurdenPlotter(const QVector<double>& burdens, int plotWidth, int plotHeight, QWidget* parent);
    ~u_BurdenPlotter() override;

    void setAccuracyClass(int phase, double limit);
    void setMultiplier(int phase, double multiplier);
    void setBurdenClass(int phase, double burden);
    void setMaxPlotBurden(int phase, double burden);
    double getMaxPlotBurden(int phase) const { return maxBurdens.value(phase, -1); }
    void setPhasePoints(int phase, const QMap<double, double>& points);
    void setPhaseVisible(int phase, bool visible) override;
    bool isPhaseVisible(int phase) const;
    void setAccLineColor(int phase, const QColor& color) { accColors[phase] = color; }
    void setBurdenLineColor(int phase, const QColor& color) { burdenColors[phase] = color; }
    void setPassPolygonColor(int phase, const QColor& color) { passPolygonColors[phase] = color; }
    // A phase in its colour: points, accuracy line, burden line, pass region.
    void setPhaseStyle(int phase, const QColor& color);
    void setAccLinesVisible(bool visible) { accLinesVisible = visible; }
    void setBurdenLinesVisible(bool visible) { burdenLinesVisible = visible; }
    void setPassPolygonsVisible(bool visible) { passPolygonsVisible = visible; }
    void setTextStyle(const QFont& font, const QColor& color);
    void setErrTextStyle(const QFont& font, const QColor& color, const QBrush& brush);
    void setErrText(const QString& text, CurrStatus status);
    void clearErrText();
    bool hasDisplayedError() const;
    void replot() { plotAll(); }

    // Grid step and widened limits for about six grid lines.
    static double calcYGrad(double& yMin, double& yMax);
    Range getXPlotLimits() const;
    int burdenToXPoint(double burden) const;

    int passLayerOf(int phase) const { return passPolygonLayers.value(phase, -1); }
    int burdenLineLayerOf(int phase) const { return burdenLineLayers.value(phase, -1); }
    int accLineLayerOf(int phase) const { return accLineLayers.value(phase, -1); }
    int errLayer() const { return errTextLayer; }
    bool isMessageTimerActive() const;

private:
    void initChart();
    void createPlotLayers();
    Range getYPlotLimits() const;
    bool replotIfNeedsRescaling() override;
    void plotAll() override;
    void plotXAxis();
    void plotAccLine(int phase);
    void plotBurdenLine(int phase);
    void drawPassPolygon(int phase);
    void plotPhasePoints(int phase) override;
    void writeErrMessage();
    void showIconOnly();
    bool inList(double burden) const { return burdenList.contains(burden); }

    QFont textFont;
    QColor textColor;
    QMap<int, QColor> accColors;
    QMap<int, QColor> burdenColors;
    QMap<int, QColor> passPolygonColors;
    QMap<int, double> accuracyClasses;
    QMap<int, double> burdenClasses;
    QMap<int, double> multipliers;
    QMap<int, double> maxBurdens;
    QMap<int, int> accLineLayers;
    QMap<int, int> burdenLineLayers;
    QMap<int, int> accTextLayers;
    QMap<int, int> burdenTextLayers;
    int errTextLayer = -1;
    CurrStatus currStat = INVALID_CURR_STAT;
    QFont errTextFont;
    QBrush errTextBrush{Qt::NoBrush};
    QColor errTextColor;
    int yGradlayer = 0;
    int xAxisLayer = -1;
    QString errText;
    QMap<int, int> passPolygonLayers;
    QVector<double> burdenList;
    bool accLinesVisible = true;
    bool burdenLinesVisible = true;
    bool passPolygonsVisible = true;
    // Each plotter times its own message: a message on another plotter must
    // not cancel this one's return to the icon.
    QTimer* messageTimer = nullptr;
};
