#pragma once

class QDialog;
class QLabel;
class QPushButton;

// Form of u_MessageBox: an icon, a message, a close hint and one ENTER button.
class Ui_u_MessageBox
{
public:
    QLabel* lblLogo;
    QPushButton* btnEnter;
    QLabel* lblCloseMsg;
    QLabel* lblMsg;
    QLabel* lblTitle;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
