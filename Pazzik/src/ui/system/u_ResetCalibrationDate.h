#pragma once

#include "Linux/ui/popups/ResetCalibrationDatePopup.h"
#include "Projects/Pazzik/PazzikPreferences.h"

class Ui_u_ResetCalibrationDate;

// The meter test board's calibration-date popup, in the language of its
// preferences (English or Spanish).
class u_ResetCalibrationDate : public ResetCalibrationDatePopup
{
    Q_OBJECT

public:
    u_ResetCalibrationDate(const PazzikPreferences& prefs, QWidget* parent);

    const Ui_u_ResetCalibrationDate* form() const;

private:
    static void showTexts(ResetCalibrationDateFields* ui, bool spanish);
};
