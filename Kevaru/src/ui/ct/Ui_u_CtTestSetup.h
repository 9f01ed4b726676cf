#pragma once

#include "Linux/ui/kit/FormWidgets.h"

// Form of the CT test setup page: the test types at the left, the CT
// nameplate at the right, the 0:5 note below.
class Ui_u_CtTestSetup
{
public:
    QGroupBox* grpCtTestSetup;
    QLabel* lblCtTestSetup;
    QRadioButton* rdoBurdenPlusRatio;
    QRadioButton* rdoRatioOnly;
    QRadioButton* rdoBurdenOnly;
    QRadioButton* rdoAdmittance;
    QRadioButton* rdoDemagnetization;
    QRadioButton* rdoCTVerification;
    QGroupBox* grpCtParameters;
    QLabel* lblCtParameters;
    QGroupBox* grpCt;
    QSpinBox* spnRatioPri;
    QLabel* lblColon;
    QSpinBox* spnRatioSec;
    QComboBox* cmbBurdenClass;
    QDoubleSpinBox* spnRatingFactor;
    QComboBox* cmbAccuracyClass;
    QComboBox* cmbMaxTestBurden;
    QLabel* lblCtParamNote;

    void setupUi(QWidget* page);
};
