#pragma once

#include "Linux/ui/settings/CalDueNotifyFields.h"

class QWidget;

// Form of the calibration options: whether and how many days before the
// calibration due date the unit warns.
class Ui_u_CalibrationOptions : public CalDueNotifyFields
{
public:
    void setupUi(QWidget* page);
};
