/*
 * Holds the widget pointers and build steps for a form that collects the settings of one manual
 * meter test. The widgets fall into the meter data, the load check boxes, the measure type and one
 * group of fields for each of five test types. No pointer has an initialiser, so none may be read
 * before setupUi has assigned it.
 */
#pragma once

#include "Linux/ui/kit/FormWidgets.h"

// Form of the manual meter test setup, 1000 x 500: the meter under test
// across the top, the test loads and the measure type at the left, the test
// type with its five parameter pages at the right.
class Ui_u_MeterTestSetup
{
public:
    QGroupBox* grpbxMeter;
    QLineEdit* txtForm;
    QDoubleSpinBox* spnKh;
    QLineEdit* txtService;
    QComboBox* cmbTA;
    QLabel* lblPulsesPerRev;
    QSpinBox* spnPulsesPerRev;
    QLabel* lblSerialNo;
    QLineEdit* txtSerialNo;

    QGroupBox* grpbxTestLoads;
    QCheckBox* chkCL;
    QCheckBox* chkFL;
    QCheckBox* chkLL;
    QCheckBox* chkPF;
    QCheckBox* chkPFL;

    QGroupBox* grpbxMeasureType;
    QComboBox* cmbMeasType;
    QLabel* lbMeasTypeED;

    QGroupBox* groupBox_3;
    QStackedWidget* stackedWidget;
    QGroupBox* grpbxTest;
    QRadioButton* rdoAccuracy;
    QRadioButton* rdoTimedRun;
    QRadioButton* rdoTimedReg;
    QRadioButton* rdoDemand;
    QRadioButton* rdoEnergy;

    QWidget* wdAccuracy;
    // Pulses, weight and iterations come once per load, matched to the load check boxes by the
    // suffix CL, FL, LL, PF or PFL. A further load therefore needs a check box and three fields
    // here, while tolerance and warm time stay single for the page.
    QSpinBox* spnPulsesCLAcc;
    QSpinBox* spnPulsesFLAcc;
    QSpinBox* spnPulsesLLAcc;
    QSpinBox* spnPulsesPFAcc;
    QSpinBox* spnPulsesPFLAcc;
    QDoubleSpinBox* spnWeightCLAcc;
    QDoubleSpinBox* spnWeightFLAcc;
    QDoubleSpinBox* spnWeightLLAcc;
    QDoubleSpinBox* spnWeightPFAcc;
    QDoubleSpinBox* spnWeightPFLAcc;
    QSpinBox* spnIterCLAcc;
    QSpinBox* spnIterFLAcc;
    QSpinBox* spnIterLLAcc;
    QSpinBox* spnIterPFAcc;
    QSpinBox* spnIterPFLAcc;
    QDoubleSpinBox* spnTolAcc;
    QTimeEdit* teWarmTimeAcc;

    QWidget* wdTimedRun;
    QTimeEdit* teDurationTmdRun;
    QSpinBox* spnIterTmdRun;
    QDoubleSpinBox* spnTolTmdRun;
    QTimeEdit* teWarmTimeTmdRun;

    QWidget* wdTimedReg;
    QTimeEdit* teDurationTmdReg;
    QSpinBox* spnIterTmdReg;
    QDoubleSpinBox* spnTolTmdReg;
    QTimeEdit* teWarmTimeTmdReg;

    QWidget* wdDemand;
    QTimeEdit* teIntervalDem;
    QTimeEdit* teSubIntervalDem;
    QSpinBox* spnIterDem;
    QDoubleSpinBox* spnTolDem;
    QTimeEdit* teWarmTimeDem;
    QCheckBox* chkSyncToClock;

    // Unlike the other four test types, this one has no iteration field.
    QWidget* wdEnergy;
    QDoubleSpinBox* spnEnergyDlv;
    QDoubleSpinBox* spnTolEnergyDlv;
    QTimeEdit* teWarmEnergyDlv;

    void setupUi(QWidget* page);

private:
    void setupMeter(QWidget* page);
    void setupLoadsAndMeasureType(QWidget* page);
    void setupTestType(QWidget* page);
    void setupAccuracy();
    // The widgets come back through references to pointers, so one method can fill the members of
    // either timed page, whose four fields have the same types.
    void setupTimed(QWidget* wd, const char* const names[], QTimeEdit*& duration, QSpinBox*& iterations,
                    QDoubleSpinBox*& tolerance, QTimeEdit*& warmUp);
    void setupDemand();
    void setupEnergy();
    void setTabOrder(QWidget* page);
};
