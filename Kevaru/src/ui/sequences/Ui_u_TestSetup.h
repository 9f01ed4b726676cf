#pragma once

#include "Linux/ui/sequences/TestSetupFields.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

// Form of the test setup wizard, 633 x 327: the title, one stacked widget of
// thirteen pages (in the order of u_TestSetup::PageState), the key hint and
// BACK, NEXT, CANCEL.
class Ui_u_TestSetup final : public TestSetupFields
{
public:
    void setupUi(QDialog* dialog);

    QStackedWidget* stckWdgt;

    QWidget* wdTestCategory;
    QLabel* lblTestCategMsg;
    QComboBox* cmbTestCategory;
    QLabel* lblTestCategNote;

    QWidget* wdCTTestType;
    QLabel* lblCtTestTypeMsg;
    QComboBox* cmbCtTestType;
    QLabel* lblCtTestTypeNote;

    QWidget* wdVTTestType;
    QLabel* lblVtTestTypeMsg;
    QComboBox* cmbVtTestType;
    QLabel* lblVtTestTypeNote;

    QLabel* lblFrequency;
    QDoubleSpinBox* spnFreq;

    QWidget* wdMeterAccuracyTest;
    QLabel* lblPulsesAcc;
    QSpinBox* spnPulsesAcc;
    QLabel* lblWeightAcc;
    QDoubleSpinBox* spnWeightAcc;
    QLabel* lblIterAcc;
    QSpinBox* spnIterAcc;
    QLabel* lblTolAcc;
    QDoubleSpinBox* spnTolAcc;
    QLabel* lbMeasTypeAcc;
    QComboBox* cmbMeasTypeAcc;

    QWidget* wdMeterTimeRunTest;
    QLabel* lblTimeTimRun;
    QTimeEdit* teTimeTimRun;
    QLabel* lblWeightTimRun;
    QDoubleSpinBox* spnWeightTimRun;
    QLabel* lblIterTimRun;
    QSpinBox* spnIterTimRun;
    QLabel* lblTolTimRun;
    QDoubleSpinBox* spnTolTimRun;
    QLabel* lbMeasTypeTimRun;
    QComboBox* cmbMeasTypeTimRun;

    QWidget* wdMeterDemandTest;
    QLabel* lblIntervalDem;
    QTimeEdit* teIntervalDem;
    QLabel* lblSubIntervalDem;
    QTimeEdit* teSubIntervalDem;
    QLabel* lblSyncToClock;
    QCheckBox* chkSyncToClock;
    QLabel* lblWeightDem;
    QDoubleSpinBox* spnWeightDem;
    QLabel* lblIterDem;
    QSpinBox* spnIterDem;
    QLabel* lblTolDem;
    QDoubleSpinBox* spnTolDem;
    QLabel* lbMeasTypeDem;
    QComboBox* cmbMeasTypeDem;
    QLabel* label;

    QWidget* wdMeterEnergyDeliveryTest;
    QLabel* lblEnergyED;
    QDoubleSpinBox* spnEnergyED;
    QLabel* lblWeightED;
    QDoubleSpinBox* spnWeightED;
    QLabel* lblIterED;
    QSpinBox* spnIterED;
    QLabel* lblTolED;
    QDoubleSpinBox* spnTolED;
    QLabel* lbMeasTypeED;
    QComboBox* cmbMeasTypeED;

    QWidget* wdMeterTimedRegisterTest;
    QLabel* lblTimeTmdReg;
    QTimeEdit* teTimeTmdReg;
    QLabel* lblWeightTmdReg;
    QDoubleSpinBox* spnWeightTmdReg;
    QLabel* lblIterTmdReg;
    QSpinBox* spnIterTmdReg;
    QLabel* lblTolTmdReg;
    QDoubleSpinBox* spnTolTmdReg;
    QLabel* lbMeasTypeTmdReg;
    QComboBox* cmbMeasTypeTmdReg;

    QWidget* wdSiteScanTest;
    QLabel* lblSiteScanQuestion;
    QCheckBox* chkWfmCapture;
    QLabel* lblSiteScanNote;

private:
    void setupChoicePages();
    void setupAdvancedLoadPage();
    void setupMeterPages();
    void setupTabOrder();
};
