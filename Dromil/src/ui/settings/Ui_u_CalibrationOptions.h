#pragma once

class QCheckBox;
class QLabel;
class QSpinBox;
class QWidget;

// Form of the calibration options: whether and how many days before the
// calibration due date the unit warns.
class Ui_u_CalibrationOptions
{
public:
    QCheckBox* chkCalDueNotifyEna;
    QSpinBox* spnCalDueNotifyDays;
    QLabel* lblCalDueDaysNote;

    void setupUi(QWidget* page);
};
