#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// Form of u_NetworkMsgBox: DHCP or STATIC, the address, APPLY and CLOSE.
class Ui_u_NetworkMsgBox
{
public:
    QLabel* lblTitle;
    QLineEdit* txtIP;
    QPushButton* btnEnter;
    QPushButton* btnCancel;
    QCheckBox* chkDHCP;
    QCheckBox* chkStatic;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
