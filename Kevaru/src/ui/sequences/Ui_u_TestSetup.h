#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

// Form of the test setup wizard, 633 x 327: the title, one stacked widget of
// thirteen pages (in the order of u_TestSetup::PageState), the key hint and
// BACK, NEXT, CANCEL.
class Ui_u_TestSetup
{
public:
    QLabel* lblTitle;
    QStackedWidget* stckWdgt;
    QLabel* lblPressButtons;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnCancel;

    QWidget* wdTestCategory;
    QLabel* lblTestCategMsg;
    QComboBox* cmbTestCategory;
    QLabel* lblTestCategNote;

    QWidget* wdMeterTestType;
    QLabel* lblMeterTestTypeMsg;
    QComboBox* cmbMeterTestType;
    QLabel* lblMeterTestTypeNote;

    QWidget* wdCTTestType;
    QLabel* lblCtTestTypeMsg;
    QComboBox* cmbCtTestType;
    QLabel* lblCtTestTypeNote;

    QWidget* wdVTTestType;
    QLabel* lblVtTestTypeMsg;
    QComboBox* cmbVtTestType;
    QLabel* lblVtTestTypeNote;

    QWidget* wdLoadType;
    QLabel* lblLoadTypeMsg;
    QComboBox* cmbLoadType;
    QLabel* lblLoadTypeNote;

    QWidget* wdAdvancedLoad;
    QLabel* lblAtTA;
    QLabel* lblRms;
    QLabel* lblPhase;
    QLabel* lblHarmonicFile;
    QLabel* lblPhaseA;
    QLabel* lblPhaseB;
    QLabel* lblPhaseC;
    QCheckBox* chkUseTaA;
    QCheckBox* chkUseTaB;
    QCheckBox* chkUseTaC;
    QDoubleSpinBox* spnIrmsA;
    QDoubleSpinBox* spnIrmsB;
    QDoubleSpinBox* spnIrmsC;
    QDoubleSpinBox* spnIphA;
    QDoubleSpinBox* spnIphB;
    QDoubleSpinBox* spnIphC;
    QComboBox* cmbHarmA;
    QComboBox* cmbHarmB;
    QComboBox* cmbHarmC;
    QLabel* lblNameOfTest;
    QLineEdit* txtTestTag;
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

    QWidget* wdMeterDrive;
    QLabel* lblDurationDrv;
    QTimeEdit* teTimeDrive;

    QWidget* wdSiteScanTest;
    QLabel* lblSiteScanQuestion;
    QCheckBox* chkWfmCapture;
    QLabel* lblSiteScanNote;

    void setupUi(QDialog* dialog);

private:
    void setupChoicePages();
    void setupAdvancedLoadPage();
    void setupMeterPages();
    void setupTabOrder();
};
