#pragma once

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Form of the waveform display: the scroll area that holds the drawing, the
// legend, the amplitude labels, the two axis titles and the degree scale.
// The display places every widget itself when it is resized or painted.
class Ui_u_WaveformDisplay
{
public:
    QScrollArea* scrollArea;
    QWidget* scrollAreaWidgetContents;
    QVBoxLayout* contentsLayout;
    QLabel* lblVA;
    QLabel* lblVB;
    QLabel* lblVC;
    QLabel* lblIA;
    QLabel* lblIB;
    QLabel* lblIC;
    QLabel* lblMaxVolPos;
    QLabel* lblMaxVolNeg;
    QLabel* lblMaxCurPos;
    QLabel* lblMaxCurNeg;
    QLabel* lblVoltage;
    QLabel* lblCurrent;
    QLabel* lblXTicks;

    void setupUi(QWidget* display);
};
