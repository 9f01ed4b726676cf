#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

// Form of "DISCONNECT MODE": form, voltage shown and current to set; whether
// back voltage and load are on.
class Ui_u_DisconnectMode
{
public:
    QLabel* lblSetup;
    QLabel* lblDiscForm;
    QComboBox* cmbDiscForm;
    QLabel* lblVrms;
    QSpinBox* spnVrms;
    QLabel* lblIrms;
    QDoubleSpinBox* spnIrms;
    QLabel* lblResult;
    QLabel* lblBackVoltageStatus;
    QLineEdit* txtBackVoltageStatus;
    QLabel* lblLoadStatus;
    QLineEdit* txtLoadStatus;

    void setupUi(QWidget* page);
};
