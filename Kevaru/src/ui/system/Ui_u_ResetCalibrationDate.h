#pragma once

class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// Form of the reset calibration date popup, 633 x 328: the date, due date
// and certifier (page 0) and the confirmation (page 1).
class Ui_u_ResetCalibrationDate
{
public:
    QStackedWidget* stackedWidget;
    QWidget* pageForm;
    QLabel* lblMetCalibRibbon;
    QGroupBox* grpMetCalib;
    QLabel* lblDateCalibrated;
    QDateEdit* dateMetCalibrated;
    QLabel* lblMetDueDate;
    QLineEdit* txtMetDueDate;
    QLabel* lblMetCalUser;
    QLineEdit* txtMetCalUser;
    QLabel* warninigTxt;
    QPushButton* btnCancel;
    QPushButton* btnSave;
    QWidget* pageYesNo;
    QGroupBox* grpYesNo;
    QLabel* lblRibbonYesNo;
    QLabel* lblWarningText;
    QLabel* lblWarning;
    QPushButton* btnYes;
    QPushButton* btnNo;

    void setupUi(QDialog* dialog);
};
