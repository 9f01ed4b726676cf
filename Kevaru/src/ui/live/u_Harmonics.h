#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/plots/u_HarmonicPlotter.h"
#include "ui/u_Page.h"

#include <QColor>
#include <QList>
#include <QMap>

#include <memory>

class I_Clock;
class Ui_u_Harmonics;

// Live harmonic spectrum, harmonics 1 to 50 in percent of the channel's
// RMS: one channel as columns, or a voltage with its current (or a probe)
// as points; LOG or LINEAR, the first harmonic hidden or shown, HOLD. At
// most one broadcast in 200 ms is drawn.
class u_Harmonics : public FormOwner<u_Page, Ui_u_Harmonics>
{
    Q_OBJECT

public:
    enum PLOT_ITEM {
        VA_PLOT = 1, VB_PLOT = 2, VC_PLOT = 4, IA_PLOT = 8, IB_PLOT = 16, IC_PLOT = 32,
        PA_PLOT = 64, PB_PLOT = 128, PC_PLOT = 256
    };
    struct PageConfig
    {
        qint32 currPointPlotItems = 0;
        PlotScaleMode yScaleMode = LINEAR_SCALE;
        HarmonicPlotMode plotMode = COLUMN_PLOT;
        PLOT_ITEM currColumnPlotItem = VA_PLOT;
        bool showFirstPoint = false;
        bool holdData = false;
    };
    static constexpr qint64 refreshMs = 200;

    explicit u_Harmonics(u_MainWindow* window);

    // The clock of the redraw throttle (monotonic; tests give their own).
    static void setClock(std::shared_ptr<I_Clock> clock);

    const PageConfig& config() const { return pConfig; }
    u_HarmonicPlotter* chart() const { return plotter; }
    QList<QPointF> points(PLOT_ITEM item) const { return pointsMap.value(item); }
    int redraws() const { return redrawCount; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_cmbPlotMode_activated(const QString& text);

protected:
    void processShowEvent() override;

private:
    void updatePlot();
    void reconfigurePageConfig();
    void nextColumnPlot();
    void nextPointsPlot();
    void togglePlotScale();
    QImage getPlotTitle(qint32 items) const;
    void showTitle(qint32 items);
    bool isColumnItemValid(PLOT_ITEM item) const;
    bool isPointItemValid(qint32 items) const;
    int getNextValidColumnItemIndex(const QList<PLOT_ITEM>& list, int start) const;
    int getNextValidPointItemIndex(const QList<qint32>& list, int start) const;
    bool isTimeToRefresh();

    u_HarmonicPlotter* plotter;
    PageConfig pConfig;
    QMap<PLOT_ITEM, QList<QPointF>> pointsMap;
    QMap<PLOT_ITEM, QColor> plotColors;
    int _plotLayers[9];
    bool probeConnected[3] = {false, false, false};
    bool inExtMode = false;
    bool timerRunning = false;
    qint64 timerStartMs = 0;
    int redrawCount = 0;

    static const QList<PLOT_ITEM> plotItemList;
    static const QStringList plotItemNames;
    static const QList<qint32> pointPlotItemCombinations;
    static const QStringList pointPlotItemNames;
    static const QList<PLOT_ITEM> _IItems;
};
