/*
 * Holds bare widget pointers that a program's form fills in and the wizard's frame code reads; the
 * struct creates and deletes nothing itself. Every pointer starts null, so a member can be used
 * only once the form has assigned it. TestSetupPopup::useForm() keeps the address of this struct
 * and passes it on to the helpers for the meter test pages and the load rows, so it has to live as
 * long as the popup uses it.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

// The widgets every test setup form has: its frame (the title, the key hint,
// BACK, NEXT and CANCEL), the meter test type step, the load type step, the
// advanced load of each phase (the test amps or its own rms and phase, a
// harmonic file) with the test's name, and the parameter page of each meter
// test.
struct TestSetupFields
{
    QLabel* lblTitle = nullptr;
    // useForm() copies btnBack and btnNext once, so both must be set before that call; a later
    // change here would not reach the popup.
    QPushButton* btnBack = nullptr;
    QLabel* lblPressButtons = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* wdMeterTestType = nullptr;
    QLabel* lblMeterTestTypeMsg = nullptr;
    QComboBox* cmbMeterTestType = nullptr;
    QLabel* lblMeterTestTypeNote = nullptr;

    QWidget* wdLoadType = nullptr;
    QLabel* lblLoadTypeMsg = nullptr;
    QComboBox* cmbLoadType = nullptr;
    QLabel* lblLoadTypeNote = nullptr;
    QWidget* wdAdvancedLoad = nullptr;
    QLabel* lblAtTA = nullptr;
    QLabel* lblRms = nullptr;
    QLabel* lblPhase = nullptr;
    QLabel* lblHarmonicFile = nullptr;
    // Three parallel sets follow, one for each phase by the suffix A, B or C: a label, a check
    // box, two spin boxes and a harmonic combo box.
    QLabel* lblPhaseA = nullptr;
    QLabel* lblPhaseB = nullptr;
    QLabel* lblPhaseC = nullptr;
    // Takes the focus whenever showLoadRowsPage() opens the user-defined load page.
    QCheckBox* chkUseTaA = nullptr;
    QCheckBox* chkUseTaB = nullptr;
    QCheckBox* chkUseTaC = nullptr;
    QDoubleSpinBox* spnIrmsA = nullptr;
    QDoubleSpinBox* spnIrmsB = nullptr;
    QDoubleSpinBox* spnIrmsC = nullptr;
    QDoubleSpinBox* spnIphA = nullptr;
    QDoubleSpinBox* spnIphB = nullptr;
    QDoubleSpinBox* spnIphC = nullptr;
    QComboBox* cmbHarmA = nullptr;
    QComboBox* cmbHarmB = nullptr;
    QComboBox* cmbHarmC = nullptr;
    QLabel* lblNameOfTest = nullptr;
    // presetLoadRows() replaces this text with the built test's default tag.
    QLineEdit* txtTestTag = nullptr;

    QWidget* wdMeterAccuracyTest = nullptr;
    QLabel* lblPulsesAcc = nullptr;
    QSpinBox* spnPulsesAcc = nullptr;
    QLabel* lblWeightAcc = nullptr;
    QDoubleSpinBox* spnWeightAcc = nullptr;
    QLabel* lblIterAcc = nullptr;
    QSpinBox* spnIterAcc = nullptr;
    QLabel* lblTolAcc = nullptr;
    QDoubleSpinBox* spnTolAcc = nullptr;
    // Spelled lb, not lbl, on all five pages that have this label.
    QLabel* lbMeasTypeAcc = nullptr;
    QComboBox* cmbMeasTypeAcc = nullptr;

    QWidget* wdMeterTimeRunTest = nullptr;
    QLabel* lblTimeTimRun = nullptr;
    QTimeEdit* teTimeTimRun = nullptr;
    QLabel* lblWeightTimRun = nullptr;
    QDoubleSpinBox* spnWeightTimRun = nullptr;
    QLabel* lblIterTimRun = nullptr;
    QSpinBox* spnIterTimRun = nullptr;
    QLabel* lblTolTimRun = nullptr;
    QDoubleSpinBox* spnTolTimRun = nullptr;
    QLabel* lbMeasTypeTimRun = nullptr;
    QComboBox* cmbMeasTypeTimRun = nullptr;

    // The one test page with two time edits, the interval and the subinterval.
    QWidget* wdMeterDemandTest = nullptr;
    QLabel* lblIntervalDem = nullptr;
    QTimeEdit* teIntervalDem = nullptr;
    QLabel* lblSubIntervalDem = nullptr;
    QTimeEdit* teSubIntervalDem = nullptr;
    QLabel* lblWeightDem = nullptr;
    QDoubleSpinBox* spnWeightDem = nullptr;
    QLabel* lblIterDem = nullptr;
    QSpinBox* spnIterDem = nullptr;
    QLabel* lblTolDem = nullptr;
    QDoubleSpinBox* spnTolDem = nullptr;
    QLabel* lbMeasTypeDem = nullptr;
    QComboBox* cmbMeasTypeDem = nullptr;

    QWidget* wdMeterEnergyDeliveryTest = nullptr;
    QLabel* lblEnergyED = nullptr;
    QDoubleSpinBox* spnEnergyED = nullptr;
    QLabel* lblWeightED = nullptr;
    QDoubleSpinBox* spnWeightED = nullptr;
    QLabel* lblIterED = nullptr;
    QSpinBox* spnIterED = nullptr;
    QLabel* lblTolED = nullptr;
    QDoubleSpinBox* spnTolED = nullptr;
    QLabel* lbMeasTypeED = nullptr;
    QComboBox* cmbMeasTypeED = nullptr;

    QWidget* wdMeterTimedRegisterTest = nullptr;
    QLabel* lblTimeTmdReg = nullptr;
    QTimeEdit* teTimeTmdReg = nullptr;
    QLabel* lblWeightTmdReg = nullptr;
    QDoubleSpinBox* spnWeightTmdReg = nullptr;
    QLabel* lblIterTmdReg = nullptr;
    QSpinBox* spnIterTmdReg = nullptr;
    QLabel* lblTolTmdReg = nullptr;
    QDoubleSpinBox* spnTolTmdReg = nullptr;
    QLabel* lbMeasTypeTmdReg = nullptr;
    QComboBox* cmbMeasTypeTmdReg = nullptr;

    // This page has a duration alone, without the weight, tolerance and measurement type fields
    // the five pages above repeat.
    QWidget* wdMeterDrive = nullptr;
    QLabel* lblDurationDrv = nullptr;
    QTimeEdit* teTimeDrive = nullptr;
};
