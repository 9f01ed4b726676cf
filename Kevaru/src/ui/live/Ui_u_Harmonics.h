#pragma once

class QComboBox;
class QLabel;
class QWidget;

// Form of the live harmonics page, 1000 x 500: the title picture, the
// chart's host and the plot mode choice.
class Ui_u_Harmonics
{
public:
    QLabel* lblTitle;
    QWidget* plotterWidget;
    QLabel* label;
    QComboBox* cmbPlotMode;

    void setupUi(QWidget* page);
};
