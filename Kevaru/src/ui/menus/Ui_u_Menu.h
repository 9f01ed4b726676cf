#pragma once

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Form of the menus, 1000 x 500: the station group at the top (station,
// GPS LOCATE, meter form, service, EDIT) over the row of five picture
// buttons, one per soft key.
class Ui_u_Menu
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
    QWidget* grpMenu;
    QPushButton* btnMenu1;
    QPushButton* btnMenu2;
    QPushButton* btnMenu3;
    QPushButton* btnMenu4;
    QPushButton* btnMenu5;

    void setupUi(QWidget* page);
};
