#pragma once

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the calibration information page: one "METROLOGY" tab with the
// calibration date, its due date, the model and the serial number.
class Ui_u_CalibrationInfo
{
public:
    QTabWidget* tabWidget;
    QWidget* calDate;
    QLabel* lblMetCalibrated;
    QLineEdit* txtMetCalibrated;
    QLabel* lblMetDueDate;
    QLineEdit* txtMetDueDate;
    QLabel* lblModel;
    QLineEdit* txtModel;
    QLabel* lblSerialNumber;
    QLineEdit* txtSerialNumber;

    void setupUi(QWidget* page);
};
