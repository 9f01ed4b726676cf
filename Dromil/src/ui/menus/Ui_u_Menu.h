#pragma once

#include "Linux/ui/kit/MenuGridForm.h"

class QComboBox;
class QLabel;

// Form of the charger tester's menus: the charger panel (charger, port and
// port type, GPS LOCATE) above the row of five picture buttons.
class Ui_u_Menu : public MenuGridForm
{
public:
    QWidget* grpCharger;
    QLabel* lblCharger;
    QComboBox* cmbCharger;
    QLabel* lblPort;
    QComboBox* cmbPort;
    QLabel* lblChargerType;
    QComboBox* cmbPortType;
    QPushButton* btnGpsLocate;

    void setupUi(QWidget* page);
};
