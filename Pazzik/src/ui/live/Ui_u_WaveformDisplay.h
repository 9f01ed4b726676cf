#pragma once

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Form of the waveform display, at least 530 x 220: the scroll area that
// holds the drawing area, the four full-scale labels and the degree row.
class Ui_u_WaveformDisplay
{
public:
    QScrollArea* scrollArea;
    QWidget* scrollAreaWidgetContents;
    QVBoxLayout* contentsLayout;
    QLabel* lblMaxVolPos;
    QLabel* lblMaxCurNeg;
    QLabel* lblMaxVolNeg;
    QLabel* lblMaxCurPos;
    QLabel* lblXTicks;

    void setupUi(QWidget* display);
};
