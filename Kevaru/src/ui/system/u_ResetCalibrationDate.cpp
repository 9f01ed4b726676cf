#include "u_ResetCalibrationDate.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_ResetCalibrationDate.h"

#include <QDebug>

u_ResetCalibrationDate::u_ResetCalibrationDate(const KevaruPreferences1_0_1& prefs, QWidget* parent)
    : ResetCalibrationDatePopup(new Ui_u_ResetCalibrationDate, prefs.userName, &ThemeRole::setRole, parent)
{
    // The screen checks wait for this line to know the popup is up.
    qInfo() << Q_FUNC_INFO << "opened";
}

const Ui_u_ResetCalibrationDate* u_ResetCalibrationDate::form() const
{
    return static_cast<const Ui_u_ResetCalibrationDate*>(fields());
}
