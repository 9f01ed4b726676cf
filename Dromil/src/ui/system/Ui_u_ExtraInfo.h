#pragma once

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QWidget;

// Form of the charger controller state page: the control pilot rows (or the
// note shown in their place) and the proximity rows.
class Ui_u_ExtraInfo
{
public:
    QGroupBox* grpExtraInfo;
    QLabel* lblExtraInfo;
    QLabel* lblCP;
    QStackedWidget* stackedWidget;
    QWidget* cpPage;
    QWidget* blankPage;
    QLabel* lblEvseState;
    QLineEdit* txtEvseState;
    QLabel* lblCpHVol;
    QLineEdit* txtCpHighVol;
    QLabel* lblCpHVolLimit;
    QLabel* lblCpLVol;
    QLineEdit* txtCpLowVol;
    QLabel* lblCpLVolLimit;
    QLabel* lblCpFreq;
    QLineEdit* txtCpFreq;
    QLabel* lblCpFreqLimit;
    QLabel* lblCpDutyCycle;
    QLineEdit* txtCpDutyCycle;
    QLabel* lblCpDutyCycleLimit;
    QLabel* label;
    QFrame* line;
    QLabel* lblProximity;
    QLabel* lblProxStatus;
    QLineEdit* txtProxStatus;
    QLabel* lblPpVoltage;
    QLineEdit* txtPpVoltage;
    QLabel* lblPpVolLimit;

    void setupUi(QWidget* page);
};
