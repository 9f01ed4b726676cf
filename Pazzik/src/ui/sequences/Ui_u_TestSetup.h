#pragma once

#include "Linux/ui/sequences/TestSetupFields.h"

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

// Form of the test setup wizard: the title, a stack of nine pages (in the
// order of u_TestSetup::PageState), BACK, the key hint, NEXT and CANCEL.
// setupUi ends by binding the popup's on_<widget>_<signal> slots.
class Ui_u_TestSetup : public TestSetupFields
{
public:
    QGridLayout* gridLayout;
    QStackedWidget* stackedWidget;

    QWidget* wdMeterAccuracyTest;
    QLabel* lblPulsesAcc;
    QLabel* lblWeightAcc;
    QLabel* lblIterAcc;
    QLabel* lblTolAcc;
    QSpinBox* spnPulsesAcc;
    QDoubleSpinBox* spnWeightAcc;
    QSpinBox* spnIterAcc;
    QDoubleSpinBox* spnTolAcc;
    QLabel* lbMeasTypeAcc;
    QComboBox* cmbMeasTypeAcc;

    QWidget* wdMeterTimeRunTest;
    QLabel* lblTimeTimRun;
    QLabel* lblWeightTimRun;
    QLabel* lblIterTimRun;
    QLabel* lblTolTimRun;
    QTimeEdit* teTimeTimRun;
    QDoubleSpinBox* spnWeightTimRun;
    QSpinBox* spnIterTimRun;
    QDoubleSpinBox* spnTolTimRun;
    QLabel* lbMeasTypeTimRun;
    QComboBox* cmbMeasTypeTimRun;

    QWidget* wdMeterDemandTest;
    QLabel* lblIntervalDem;
    QLabel* lblWeightDem;
    QLabel* lblIterDem;
    QLabel* lblTolDem;
    QTimeEdit* teIntervalDem;
    QDoubleSpinBox* spnWeightDem;
    QSpinBox* spnIterDem;
    QDoubleSpinBox* spnTolDem;
    QLabel* lblSubIntervalDem;
    QTimeEdit* teSubIntervalDem;
    QLabel* lbMeasTypeDem;
    QComboBox* cmbMeasTypeDem;

    QWidget* wdMeterEnergyDeliveryTest;
    QLabel* lblEnergyED;
    QLabel* lblWeightED;
    QLabel* lblIterED;
    QLabel* lblTolED;
    QDoubleSpinBox* spnEnergyED;
    QDoubleSpinBox* spnWeightED;
    QSpinBox* spnIterED;
    QDoubleSpinBox* spnTolED;
    QLabel* lbMeasTypeED;
    QComboBox* cmbMeasTypeED;

    QWidget* wdMeterTimedRegisterTest;
    QLabel* lblTimeTmdReg;
    QLabel* lblWeightTmdReg;
    QLabel* lblIterTmdReg;
    QLabel* lblTolTmdReg;
    QTimeEdit* teTimeTmdReg;
    QDoubleSpinBox* spnWeightTmdReg;
    QSpinBox* spnIterTmdReg;
    QDoubleSpinBox* spnTolTmdReg;
    QLabel* lbMeasTypeTmdReg;
    QComboBox* cmbMeasTypeTmdReg;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

private:
    void setupChoicePages();
    void setupAdvancedLoadPage();
    void setupTestPages();
    void setupButtons(QDialog* dialog);
};
