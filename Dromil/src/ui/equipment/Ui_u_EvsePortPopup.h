#pragma once

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// Form of the port popup: the port's name and connector type, SAVE (F4)
// and CANCEL (F5).
class Ui_u_EvsePortPopup
{
public:
    QLabel* lblTitle;
    QLabel* lblPortName;
    QLineEdit* txtPortName;
    QLabel* lblPortType;
    QComboBox* cmbPortType;
    QPushButton* btnSave;
    QLabel* lblF4;
    QPushButton* btnCancel;
    QLabel* lblF5;

    void setupUi(QDialog* popup);
};
