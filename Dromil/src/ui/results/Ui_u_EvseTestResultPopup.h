#pragma once

class QDialog;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// Form of the charger's reading popup: the three readings with their units
// and the OK key.
class Ui_u_EvseTestResultPopup
{
public:
    QLabel* lblTitle;
    QLabel* lblMsg;
    QLabel* lblUnitPrice;
    QDoubleSpinBox* dblUnitPrice;
    QLabel* lblUnitPriceUnit;
    QLabel* lblKWhDel;
    QDoubleSpinBox* dblKWhDel;
    QLabel* lblKWhDelUnit;
    QLabel* lblTotalSale;
    QDoubleSpinBox* dblTotalSale;
    QLabel* lblTotalSaleUnit;
    QPushButton* btnOK;

    void setupUi(QDialog* popup);
};
