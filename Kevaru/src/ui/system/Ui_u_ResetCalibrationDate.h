#pragma once

#include "Linux/ui/popups/ResetCalibrationDateFields.h"

// The field tester's calibration-date form, 633 x 328 in a column, with a
// warning under the entry and a warning ribbon over and under the question.
class Ui_u_ResetCalibrationDate : public ResetCalibrationDateFields
{
public:
    void setupUi(QDialog* dialog) override;

    QLabel* warninigTxt = nullptr;
    QLabel* lblWarning = nullptr;
};
