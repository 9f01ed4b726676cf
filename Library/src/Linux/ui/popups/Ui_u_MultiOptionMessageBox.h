#pragma once

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// Form of u_MultiOptionMessageBox, laid out by boxes: title, icon and
// message, three buttons.
class Ui_u_MultiOptionMessageBox
{
public:
    QVBoxLayout* verticalLayout;
    QLabel* lblTitle;
    QHBoxLayout* horizontalLayout;
    QSpacerItem* horizontalSpacer_5;
    QLabel* lblLogo;
    QSpacerItem* horizontalSpacer_6;
    QLabel* lblMsg;
    QSpacerItem* horizontalSpacer_7;
    QHBoxLayout* horizontalLayout_2;
    QSpacerItem* horizontalSpacer_3;
    QPushButton* btn1;
    QSpacerItem* horizontalSpacer;
    QPushButton* btn2;
    QSpacerItem* horizontalSpacer_2;
    QPushButton* btn3;
    QSpacerItem* horizontalSpacer_4;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
