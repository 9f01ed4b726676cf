#pragma once

class QDateEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// The widgets of a calibration-date popup every program's form builds: the
// entry page (the date, its due date, who calibrated) and the confirmation.
class ResetCalibrationDateFields
{
public:
    virtual ~ResetCalibrationDateFields() = default;

    virtual void setupUi(QDialog* dialog) = 0;

    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageForm = nullptr;
    QLabel* lblMetCalibRibbon = nullptr;
    QGroupBox* grpMetCalib = nullptr;
    QLabel* lblDateCalibrated = nullptr;
    QDateEdit* dateMetCalibrated = nullptr;
    QLabel* lblMetDueDate = nullptr;
    QLineEdit* txtMetDueDate = nullptr;
    QLabel* lblMetCalUser = nullptr;
    QLineEdit* txtMetCalUser = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSave = nullptr;
    QWidget* pageYesNo = nullptr;
    QGroupBox* grpYesNo = nullptr;
    QLabel* lblRibbonYesNo = nullptr;
    QLabel* lblWarningText = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
};
