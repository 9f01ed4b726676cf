#pragma once

class QComboBox;
class QLabel;
class QWidget;

// Form of the live waveforms page, 1000 x 500: the display's host over the
// whole page and the cycle count at its right edge.
class Ui_u_Waveforms
{
public:
    QWidget* plotterWidget;
    QLabel* lblCycles;
    QComboBox* cmbCycles;

    void setupUi(QWidget* page);
};
