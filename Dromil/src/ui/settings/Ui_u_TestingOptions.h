#pragma once

class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;

// Form of the testing options: kWh digits, default frequency, beeper.
class Ui_u_TestingOptions
{
public:
    QSpinBox* spnKWhDigits;
    QRadioButton* rdo60Hz;
    QRadioButton* rdo50Hz;
    QLabel* lblEuropeNote;
    QRadioButton* rdoBeeperOn;
    QRadioButton* rdoBeeperOff;

    void setupUi(QWidget* page);
};
