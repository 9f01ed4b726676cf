#pragma once

#include "Linux/ui/popups/ResetCalibrationDateFields.h"

// The meter test board's calibration-date form, 636 x 328 on fixed places;
// its texts are set by the popup in the chosen language.
class Ui_u_ResetCalibrationDate : public ResetCalibrationDateFields
{
public:
    void setupUi(QDialog* dialog) override;
};
