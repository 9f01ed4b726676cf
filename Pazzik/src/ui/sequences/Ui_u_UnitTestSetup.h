#pragma once

#include "Linux/ui/kit/FormWidgets.h"

// Form of the unit test setup: the test type, the parameters of that type
// on their own stacked page, the pass or fail tolerance, the measured
// energy, the repetitions and the warm-up time.
class Ui_u_UnitTestSetup
{
public:
    QGroupBox* gbxTestInfo;
    QLabel* lblTestInfo;
    QGroupBox* gbxTestType;
    QLabel* lblTestType;
    QRadioButton* rdoAccuracy;
    QRadioButton* rdoTimedRun;
    QRadioButton* rdoTimedReg;
    QRadioButton* rdoEnergy;
    QRadioButton* rdoDemand;
    QLabel* lblAllParameters;
    QStackedWidget* stackedWidgetParams;
    QWidget* pageAccuracy;
    QLabel* lblPulses;
    QSpinBox* spnPulses;
    QLabel* lblNoOfPulses;
    QWidget* pageTimed;
    QLabel* lblTestDuration;
    QTimeEdit* teDuration;
    QLabel* label_19;
    QWidget* pageDemand;
    QLabel* lblIntervals;
    QTimeEdit* teInterval;
    QLabel* lblMain;
    QTimeEdit* teSubInterval;
    QLabel* lblSub;
    QLabel* label_55;
    QWidget* pageEnergy;
    QLabel* lblEnergyDelivery;
    QDoubleSpinBox* spnEnergyDlv;
    QLabel* label_66;
    QGroupBox* groupBox_4;
    QLabel* lblPassOrFail;
    QLabel* lblTolerance;
    QDoubleSpinBox* spnTolerance;
    QGroupBox* groupBox;
    QLabel* lblEnergyType;
    QLabel* lblMeasureType;
    QComboBox* cmbMeasType;
    QGroupBox* groupBox_5;
    QLabel* lblNoTestRepeat;
    QLabel* lblIterations;
    QSpinBox* spnIterations;
    QGroupBox* groupBox_2;
    QLabel* lblWarmUpTime;
    QTimeEdit* teWarmTime;
    QLabel* label_54;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
