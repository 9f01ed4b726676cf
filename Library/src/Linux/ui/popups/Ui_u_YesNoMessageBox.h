#pragma once

class QDialog;
class QLabel;
class QPushButton;

// Form of u_YesNoMessageBox: an icon, a question and two buttons.
class Ui_u_YesNoMessageBox
{
public:
    QLabel* lblLogo;
    QPushButton* btnYes;
    QLabel* lblCloseMsg;
    QLabel* lblMsg;
    QLabel* lblTitle;
    QPushButton* btnNo;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
