#pragma once

#include "ui/u_Page.h"
#include "u_WaveformDisplay.h"

class QComboBox;
class QWidget;

// The live waveforms of the reference, the TUT and the error signal from the
// latest metrology result ("WAVEFORMS"): F1 to F3 hide or show one, F4 holds
// the picture, and the selector shows 1, 2 or 4 cycles.
class u_Waveforms : public u_Page
{
    Q_OBJECT

public:
    explicit u_Waveforms(u_MainWindow* window);
    ~u_Waveforms() override;

    u_WaveformDisplay* display() const { return plotter; }
    QComboBox* cyclesSelector() const { return cmbCycles; }
    bool isLive() const { return showLivedata; }

public slots:
    void systemStatusUpdated(const YarloStatus& status) override;
    void on_cmbCycles_currentIndexChanged(const QString& text);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void setupUi();
    void togglePlotVisibility(qint32 key);
    void toggleLiveHold();

    QWidget* plotterWidget = nullptr;
    QComboBox* cmbCycles = nullptr;
    u_WaveformDisplay* plotter = nullptr;
    bool showRefPlot = true;
    bool showTutPlot = true;
    bool showErrPlot = true;
    bool showLivedata = true;
    WaveInfo holdWaveInfo;
};
