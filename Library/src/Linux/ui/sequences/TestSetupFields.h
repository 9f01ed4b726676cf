#pragma once

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QWidget;

// The widgets every test setup form has: its frame (the title, the key hint,
// BACK, NEXT and CANCEL), the meter test type and drive steps, the load type step and
// the advanced load of each phase (the test amps or its own rms and phase, a
// harmonic file) with the test's name.
struct TestSetupFields
{
    QLabel* lblTitle = nullptr;
    QPushButton* btnBack = nullptr;
    QLabel* lblPressButtons = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* wdMeterTestType = nullptr;
    QLabel* lblMeterTestTypeMsg = nullptr;
    QComboBox* cmbMeterTestType = nullptr;
    QLabel* lblMeterTestTypeNote = nullptr;

    QWidget* wdMeterDrive = nullptr;
    QLabel* lblDurationDrv = nullptr;
    QTimeEdit* teTimeDrive = nullptr;

    QWidget* wdLoadType = nullptr;
    QLabel* lblLoadTypeMsg = nullptr;
    QComboBox* cmbLoadType = nullptr;
    QLabel* lblLoadTypeNote = nullptr;
    QWidget* wdAdvancedLoad = nullptr;
    QLabel* lblAtTA = nullptr;
    QLabel* lblRms = nullptr;
    QLabel* lblPhase = nullptr;
    QLabel* lblHarmonicFile = nullptr;
    QLabel* lblPhaseA = nullptr;
    QLabel* lblPhaseB = nullptr;
    QLabel* lblPhaseC = nullptr;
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
    QLineEdit* txtTestTag = nullptr;
};
