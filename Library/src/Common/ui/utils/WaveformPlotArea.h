#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The scroll area a waveform display draws its curves in, as every program's
// display makes it: "scrollArea" without bars or frame, holding the contents
// "scrollAreaWidgetContents" in a margin-free column. The display places it.
class WaveformPlotArea
{
public:
    WaveformPlotArea() = delete;

    static QScrollArea* create(QWidget* display, QWidget** contents, QVBoxLayout** contentsLayout);
};
