#pragma once

#include "Linux/ui/kit/MenuGridForm.h"

class QComboBox;
class QLabel;

// Form of the meter test board's menus: the strip of the meter form and
// service selectors above the row of five picture buttons, each in a holder.
class Ui_u_Menu : public MenuGridForm
{
public:
    QWidget* grpFormService;
    QLabel* lblForm;
    QComboBox* cmbMeterForm;
    QLabel* lblService;
    QComboBox* cmbService;
    QWidget* widget1;
    QWidget* widget2;
    QWidget* widget3;
    QWidget* widget4;
    QWidget* widget5;

    void setupUi(QWidget* page);
};
