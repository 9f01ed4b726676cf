#pragma once

class QLabel;
class QScrollArea;
class QWidget;

// Form of the waveform display: the vertical channel names, the legend, the
// four scale labels, the degree strip and the scroll area that holds the
// drawing area.
class Ui_u_WaveformDisplay
{
public:
    QLabel* lblVoltage;
    QLabel* lblCurrent;
    QLabel* lblRef;
    QLabel* lblTut;
    QLabel* lblErr;
    QLabel* lblMaxRefTutPos;
    QLabel* lblMaxRefTutNeg;
    QLabel* lblMaxErrPos;
    QLabel* lblMaxErrNeg;
    QLabel* lblXTicks;
    QScrollArea* scrollArea;
    QWidget* scrollAreaWidgetContents;

    void setupUi(QWidget* display);
};
