#pragma once

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// Form of the charger tester's menus: the charger panel (charger, port and
// port type, GPS LOCATE) above the row of five picture buttons.
class Ui_u_Menu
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
    QWidget* grpMenu;
    QPushButton* btnMenu1;
    QPushButton* btnMenu2;
    QPushButton* btnMenu3;
    QPushButton* btnMenu4;
    QPushButton* btnMenu5;

    void setupUi(QWidget* page);
};
