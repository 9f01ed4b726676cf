#pragma once

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Form of the test vehicle popup: VIN (offered from the vehicle library or
// typed), year, make, model and variant, and the OK key.
class Ui_u_TestVehiclePopup
{
public:
    QLabel* lblTitle;
    QLabel* lblMsg;
    QLabel* lblVin;
    QComboBox* cmbVIN;
    QLabel* lblYear;
    QSpinBox* spnYear;
    QLabel* lblMake;
    QLineEdit* txtVehicleMake;
    QLabel* lblModel;
    QLineEdit* txtVehicleModel;
    QLabel* lblModelVariant;
    QLineEdit* txtVehicleModelVariant;
    QPushButton* btnOK;
    QLabel* lblF4;

    void setupUi(QDialog* popup);
};
