#pragma once

#include "Common/structs/db/results/GenTestResult.h"
#include "Common/structs/db/results/SiteScanTestResult.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/FormOwner.h"
#include "ui/plots/u_HarmonicPlotter.h"
#include "ui/u_Page.h"

#include <QList>
#include <QMap>

class Ui_u_SiteScanResult;
class u_PhaseDiagram;
class u_WaveformDisplay;

// One site scan: its phasors and numbers, its captured waves (scans with
// waveform capture only) and the spectrum of one channel at a time, taken
// from the running test, at the end of the sequence, or handed over for
// review.
class u_SiteScanResult : public FormOwner<u_Page, Ui_u_SiteScanResult>
{
    Q_OBJECT

public:
    enum CURRENT { HIDE = 0, PRI = 1, SEC = 2 };
    enum PHASE { A = 0, B = 1, C = 2, ALL = 3 };
    enum PLOT_ITEM {
        VA_PLOT = 1, VB_PLOT = 2, VC_PLOT = 4, IA_PLOT = 8, IB_PLOT = 16, IC_PLOT = 32,
        PA_PLOT = 64, PB_PLOT = 128, PC_PLOT = 256
    };
    struct PageConfig
    {
        bool pShowPrimary = false;
        bool pShowMeterView = false;
        qint32 wNumOfCycles = 4;
        bool wShowVol = false;
        CURRENT wCurrent = SEC;
        PHASE wPhase = ALL;
        PlotScaleMode hYScaleMode = LINEAR_SCALE;
        PLOT_ITEM hCurrColumnPlotItem = VA_PLOT;
        bool hShowFirstPoint = true;
    };

    explicit u_SiteScanResult(u_MainWindow* window);

    Q_INVOKABLE void onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                                          u_Page::TestDisplayState state);

    const PageConfig& config() const { return pConfig; }
    const SiteScanTestResult& result() const { return mResult; }
    qint64 rememberedKey() const { return lastActiveTestRecordKey; }
    u_PhaseDiagram* diagram() const { return plotterPhasor; }
    u_WaveformDisplay* waveforms() const { return plotterWaveform; }
    u_HarmonicPlotter* chart() const { return plotterHarmonic; }
    QList<QPointF> points(PLOT_ITEM item) const { return pointsMap.value(item); }

    int getChannelIndex(qint32 channel) const;
    int getNextValidColumnItemIndex(const QList<PLOT_ITEM>& list, int start) const;
    PHASE getNextPhase(PHASE phase) const;
    static const QList<PLOT_ITEM> plotItemList;

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_cmbCycles_activated(const QString& text);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void onActiveState(const KevaruStatus& status);
    void onWaitState(const KevaruStatus& status);
    void onIdleState(const KevaruStatus& status);
    void load(const SiteScanTestResult& result, const QString& service, qint64 meterForm, const QString& f5);
    void updatePhasorPage();
    void updateWaveformPage();
    void getHarmonicData();
    void updateHarmonicPage();
    QImage getPlotTitle(qint32 items, const QSize& size) const;
    bool isColumnItemValid(PLOT_ITEM item) const;
    bool phaseHasData(int phase) const;
    bool hasResultChannel(int channel) const { return getChannelIndex(channel) != -1; }
    void showPhasorKeys();
    void showHarmonicKeys();
    void showWaveformKeys();
    void processViewKey(qint32 key, int view);

    u_PhaseDiagram* plotterPhasor;
    u_WaveformDisplay* plotterWaveform;
    u_HarmonicPlotter* plotterHarmonic;
    PageConfig pConfig;
    SiteScanTestResult mResult;
    Service mServ;
    MeterFormInfo mForm;
    QMap<PLOT_ITEM, QList<QPointF>> pointsMap;
    qint64 lastActiveTestRecordKey = 0;
    int plotLayers[9];
    QMap<PLOT_ITEM, QColor> plotColors;

    static const QList<PLOT_ITEM> iItems;
    static const QStringList plotItemNames;
};
