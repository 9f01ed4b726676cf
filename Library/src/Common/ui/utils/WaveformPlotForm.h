#pragma once

#include "Common/ui/utils/u_WaveformView.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The part of a waveform display's form the programs share: the plot area
// (see WaveformPlotArea), the four full-scale labels and the degree row. A
// program's form makes the labels its way and adds its own.
class WaveformPlotForm
{
public:
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* contentsLayout = nullptr;
    QLabel* lblMaxVolPos = nullptr;
    QLabel* lblMaxVolNeg = nullptr;
    QLabel* lblMaxCurPos = nullptr;
    QLabel* lblMaxCurNeg = nullptr;
    QLabel* lblXTicks = nullptr;

    // The plot area in `display`, its contents set in it.
    void createPlotArea(QWidget* display);
    // The parts the view binds.
    u_WaveformView::Parts plotParts() const;
};
