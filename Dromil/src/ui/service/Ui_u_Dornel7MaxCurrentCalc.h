#pragma once

class QDialog;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Form of the Dornel7 maximum-current popup: the line voltage in, the
// maximum current out.
class Ui_u_Dornel7MaxCurrentCalc
{
public:
    QLabel* lblTitle;
    QLabel* lblInstruction;
    QDoubleSpinBox* spnLineVoltage;
    QLabel* lblUnitV;
    QLabel* lblMaxCurrent;
    QDoubleSpinBox* spnMaxCurrent;
    QLabel* lblUnitA;
    QPushButton* btnCalculate;
    QPushButton* btnClose;

    void setupUi(QDialog* popup);
};
