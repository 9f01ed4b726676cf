#pragma once

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;

// Form of u_PromptBox, laid out by a grid: icon, message, input line, ENTER.
class Ui_u_PromptBox
{
public:
    QGridLayout* gridLayout;
    QSpacerItem* horizontalSpacer;
    QLabel* imagesHolder;
    QPushButton* btnEnter;
    QSpacerItem* horizontalSpacer_2;
    QLineEdit* txtInput;
    QLabel* lblMsg;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
