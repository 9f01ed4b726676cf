#pragma once

#include "Linux/ui/popups/ResetCalibrationDatePopup.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

class Ui_u_ResetCalibrationDate;

// The field tester's calibration-date popup, the certifier offered from its preferences.
class u_ResetCalibrationDate : public ResetCalibrationDatePopup
{
    Q_OBJECT

public:
    u_ResetCalibrationDate(const KevaruPreferences1_0_1& prefs, QWidget* parent);

    const Ui_u_ResetCalibrationDate* form() const;
};
