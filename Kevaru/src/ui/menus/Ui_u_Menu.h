#pragma once

#include "Linux/ui/kit/MenuGridForm.h"

class QComboBox;
class QGroupBox;
class QLabel;

// Form of the menus, 1000 x 500: the station group at the top (station,
// GPS LOCATE, meter form, service, EDIT) over the row of five picture
// buttons, one per soft key.
class Ui_u_Menu : public MenuGridForm
{
public:
    QWidget* grpSite;
    QGroupBox* grpFilter;
    QLabel* lblFilter;
    QComboBox* cmbStation;
    QPushButton* btnGpsLocate;
    QLabel* lblForm;
    QComboBox* cmbMeterForm;
    QLabel* lblService;
    QComboBox* cmbService;
    QPushButton* btnEdit;

    void setupUi(QWidget* page);
};
