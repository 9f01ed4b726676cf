#pragma once

class QDialog;
class QLabel;
class QPushButton;

// Form of u_YesNoCancelMessageBox: title, icon, question and YES, NO, CANCEL.
class Ui_u_YesNoCancelMessageBox
{
public:
    QLabel* lblTitle;
    QPushButton* btnCancel;
    QPushButton* btnYes;
    QLabel* lblMsg;
    QPushButton* btnNo;
    QLabel* lblLogo;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
