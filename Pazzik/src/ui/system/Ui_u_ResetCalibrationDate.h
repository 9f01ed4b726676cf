#pragma once

class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// Form of the calibration-date popup, 636 x 328: the entry page (date, due
// date, who calibrated) and the confirmation page.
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
    QPushButton* btnCancel;
    QPushButton* btnSave;
    QWidget* pageYesNo;
    QLabel* lblRibbonYesNo;
    QGroupBox* grpYesNo;
    QLabel* lblWarningText;
    QPushButton* btnYes;
    QPushButton* btnNo;

    void setupUi(QDialog* dialog);
};
