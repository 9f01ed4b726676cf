#pragma once

#include "ui/live/Ui_PhasorPanel.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QWidget;

// Form of the site scan result, 1000 x 500: a stacked widget with the
// phasor view (the phasor panel without probe ranges), the waveform view
// and the harmonic view.
class Ui_u_SiteScanResult
{
public:
    QStackedWidget* stackedWidget;
    QWidget* pagePhasor;
    QWidget* pageWaveform;
    QWidget* pageHarmonic;
    Ui_PhasorPanel phasor;
    QWidget* wPlotterWaveform;
    QLabel* lblCycles;
    QComboBox* cmbCycles;
    QLabel* lblTitle;
    QWidget* wPlotterHarmonic;

    void setupUi(QWidget* page);
};
