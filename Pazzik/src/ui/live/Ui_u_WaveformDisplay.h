#pragma once

#include "Common/ui/utils/WaveformPlotForm.h"

class QLabel;
class QWidget;

// Form of the waveform display, at least 530 x 220: the scroll area that
// holds the drawing area, the four full-scale labels and the degree row.
class Ui_u_WaveformDisplay : public WaveformPlotForm
{
public:

    void setupUi(QWidget* display);
};
