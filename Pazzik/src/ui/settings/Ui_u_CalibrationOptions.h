#pragma once

class QCheckBox;
class QLabel;
class QSpinBox;
class QWidget;

// Form of "CALIBRATION OPTIONS": whether and how many days ahead the unit
// warns that its calibration falls due.
class Ui_u_CalibrationOptions
{
public:
    QLabel* lblCalibrationNotification;
    QCheckBox* chkCalDueNotifyEna;
    QLabel* lblCalDueNote;
    QSpinBox* spnCalDueNotifyDays;
    QLabel* lblCalDueDaysNote;

    void setupUi(QWidget* page);
};
