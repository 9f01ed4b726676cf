#pragma once

class QCheckBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Form of the network setup popup, 626 x 243: the primary network and, on
// units with a generator unit, the secondary one.
class Ui_u_NetworksMsgBox
{
public:
    QLabel* lblTitle;
    QGroupBox* grpFields;
    QGroupBox* grpPrimary;
    QLabel* lblPrimary;
    QCheckBox* chkPriDHCP;
    QCheckBox* chkPriStatic;
    QLineEdit* txtPriIP;
    QFrame* line;
    QGroupBox* grpSecondary;
    QLabel* lblSecondary;
    QCheckBox* chkSecDHCP;
    QCheckBox* chkSecStatic;
    QLineEdit* txtSecIP;
    QFrame* line_3;
    QGroupBox* grpButtons;
    QPushButton* btnCancel;
    QPushButton* btnEnter;

    void setupUi(QDialog* dialog);
};
