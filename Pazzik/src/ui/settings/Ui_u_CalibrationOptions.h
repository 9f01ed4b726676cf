#pragma once

#include "Linux/ui/settings/CalDueNotifyFields.h"

class QLabel;
class QWidget;

// Form of "CALIBRATION OPTIONS": whether and how many days ahead the unit
// warns that its calibration falls due.
class Ui_u_CalibrationOptions : public CalDueNotifyFields
{
public:
    QLabel* lblCalibrationNotification;
    QLabel* lblCalDueNote;

    void setupUi(QWidget* page);
};
