#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QSpinBox;

// Form of the pulse-align popup, 600 x 250, widgets at fixed places.
class Ui_u_PulseAlignCheck
{
public:
    QLabel* lblTitle;
    QLabel* lblAlignCrosshair;
    QCheckBox* chkImage;
    QLabel* lblPulses;
    QSpinBox* spnPulses;
    QPushButton* btnDone;

    void setupUi(QDialog* dialog);
};
