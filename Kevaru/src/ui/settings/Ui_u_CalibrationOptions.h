#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/settings/CalDueNotifyFields.h"

// Form of the calibration options page, 1000 x 500: the calibration-due
// notice over the standard pulse output's parameters.
class Ui_u_CalibrationOptions : public CalDueNotifyFields
{
public:
    QGroupBox* grpCalibrationOptions;
    QLabel* lblCalibrationOptions;
    QLabel* lblCalDueNote;
    QGroupBox* grpPilseOptions;
    QLabel* lblSetParam_2;
    QLabel* lblRepresentations;
    QComboBox* cmbRepresentations;
    QLabel* lblPhases;
    QComboBox* cmbPhases;
    QLabel* lblKh_2;
    QDoubleSpinBox* spnKhs;
    QLabel* lblCalDueNote_2;
    QCheckBox* chkSavePrefs;

    void setupUi(QWidget* page);
};
