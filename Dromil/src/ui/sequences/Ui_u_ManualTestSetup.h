#pragma once

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTimeEdit;
class QWidget;

// Form of the manual test setup: one row per load test (tests, load, time,
// energy, 800 V), the tolerance and the other tests.
class Ui_u_ManualTestSetup
{
public:
    QGroupBox* grpLoadTests;
    QLabel* lblLoadTests;
    QLabel* label;
    QLabel* label_2;
    QLabel* label_3;
    QLabel* label_4;
    QLabel* label_5;
    QLabel* label_6;
    QLabel* label_14;
    QCheckBox* chkNL;
    QSpinBox* spnBxNLIter;
    QDoubleSpinBox* dblSpnBxNLLoad;
    QLabel* label_7;
    QTimeEdit* timeEditNL;
    QDoubleSpinBox* dblSpnBxNLEnergy;
    QCheckBox* chkSL;
    QSpinBox* spnBxSLIter;
    QDoubleSpinBox* dblSpnBxSLLoad;
    QLabel* label_8;
    QTimeEdit* timeEditSL;
    QDoubleSpinBox* dblSpnBxSLEnergy;
    QCheckBox* chkLL;
    QSpinBox* spnBxLLIter;
    QDoubleSpinBox* dblSpnBxLLLoad;
    QLabel* label_9;
    QLabel* label_12;
    QTimeEdit* timeEditLL;
    QDoubleSpinBox* dblSpnBxLLEnergy;
    QCheckBox* chkLL800Vdc;
    QCheckBox* chkFL;
    QSpinBox* spnBxFLIter;
    QDoubleSpinBox* dblSpnBxFLLoad;
    QLabel* label_10;
    QLabel* label_13;
    QTimeEdit* timeEditFL;
    QDoubleSpinBox* dblSpnBxFLEnergy;
    QCheckBox* chkFL800Vdc;
    QCheckBox* chkADV;
    QSpinBox* spnBxADVIter;
    QDoubleSpinBox* dblSpnBxADVLoad;
    QLabel* label_11;
    QTimeEdit* timeEditADV;
    QDoubleSpinBox* dblSpnBxADVEnergy;
    QCheckBox* chkADV800Vdc;
    QLabel* lblTolerance;
    QDoubleSpinBox* dblSpnBxTolerance;
    QGroupBox* grpOtherTests;
    QLabel* lblOtherTests;
    QCheckBox* chkDiodeTest;
    QCheckBox* chkGfciTest;

    void setupUi(QWidget* page);
};
