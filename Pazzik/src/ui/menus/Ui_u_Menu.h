#pragma once

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// Form of the meter test board's menus: the strip of the meter form and
// service selectors above the row of five picture buttons, each in a holder.
class Ui_u_Menu
{
public:
    QWidget* grpFormService;
    QLabel* lblForm;
    QComboBox* cmbMeterForm;
    QLabel* lblService;
    QComboBox* cmbService;
    QWidget* grpMenu;
    QWidget* widget1;
    QWidget* widget2;
    QWidget* widget3;
    QWidget* widget4;
    QWidget* widget5;
    QPushButton* btnMenu1;
    QPushButton* btnMenu2;
    QPushButton* btnMenu3;
    QPushButton* btnMenu4;
    QPushButton* btnMenu5;

    void setupUi(QWidget* page);
};
