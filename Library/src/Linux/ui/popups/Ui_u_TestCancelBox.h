#pragma once

class QDialog;
class QLabel;
class QPushButton;

// Form of u_TestCancelBox: title, message and the three choices.
class Ui_u_TestCancelBox
{
public:
    QPushButton* btnClosePopup;
    QLabel* lblTitle;
    QLabel* lblMsg;
    QPushButton* btnCancelSequence;
    QPushButton* btnCancelTest;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
