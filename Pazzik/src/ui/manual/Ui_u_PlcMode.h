#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of "PLC MODE": form, voltage and current to set; whether the load is on.
class Ui_u_PlcMode
{
public:
    QLabel* lblSetup;
    QLabel* lblPlcForm;
    QComboBox* cmbPlcForm;
    QLabel* lblVoltage;
    QComboBox* cmbVoltage;
    QLabel* lblIrms;
    QDoubleSpinBox* spnIrms;
    QLabel* lblResult;
    QLabel* lblLoadStatus;
    QLineEdit* txtLoadStatus;

    void setupUi(QWidget* page);
};
