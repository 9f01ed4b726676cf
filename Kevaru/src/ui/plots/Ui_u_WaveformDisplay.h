#pragma once

#include "Common/ui/utils/WaveformPlotForm.h"

class QLabel;
class QWidget;

// Form of the waveform display: the scroll area that holds the drawing, the
// legend, the amplitude labels, the two axis titles and the degree scale.
// The display places every widget itself when it is resized or painted.
class Ui_u_WaveformDisplay : public WaveformPlotForm
{
public:
    QLabel* lblVA;
    QLabel* lblVB;
    QLabel* lblVC;
    QLabel* lblIA;
    QLabel* lblIB;
    QLabel* lblIC;
    QLabel* lblVoltage;
    QLabel* lblCurrent;

    void setupUi(QWidget* display);
};
