#pragma once

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QWidget;

// Form of the generator setup widget: its title bar; the view choice and the
// frequency on the left; on the right a three-phase page (voltages over
// currents, columns A, B, C) and a single-phase page.
class Ui_u_WfgSetupUtil
{
public:
    QLabel* lblTitle;
    QGroupBox* grpMainContainer;
    QGroupBox* grpViewType;
    QLabel* lblViewType;
    QRadioButton* rdoMeter;
    QRadioButton* rdoService;
    QGroupBox* groupBox_4;
    QLabel* lblFreq;
    QDoubleSpinBox* spnFreq;
    QStackedWidget* stackedWidget;
    QWidget* ThreePhasePage;
    QWidget* SPPage;
    QGroupBox* grp3PContainer;
    QGroupBox* groupBox;
    QGroupBox* groupBox_2;
    QLabel* label_3;
    QLabel* label_2;
    QLabel* label_4;
    QLabel* label_5;
    QGroupBox* grpVa;
    QGroupBox* grpVb;
    QGroupBox* grpVc;
    QGroupBox* grpIa;
    QGroupBox* grpIb;
    QGroupBox* grpIc;
    QLabel* lblVa;
    QLabel* lblVb;
    QLabel* lblVc;
    QLabel* lblIa;
    QLabel* lblIb;
    QLabel* lblIc;
    QDoubleSpinBox* spnRmsVa;
    QDoubleSpinBox* spnRmsVb;
    QDoubleSpinBox* spnRmsVc;
    QDoubleSpinBox* spnRmsIa;
    QDoubleSpinBox* spnRmsIb;
    QDoubleSpinBox* spnRmsIc;
    QDoubleSpinBox* spnPhaseVa;
    QDoubleSpinBox* spnPhaseVb;
    QDoubleSpinBox* spnPhaseVc;
    QDoubleSpinBox* spnPhaseIa;
    QDoubleSpinBox* spnPhaseIb;
    QDoubleSpinBox* spnPhaseIc;
    QLabel* lblBWidthFiller;
    QLabel* lblCWidthFiller;
    QGroupBox* grpSPContainer;
    QLabel* lblVoltage;
    QLabel* lblCurrent;
    QLabel* lblPhase;
    QLabel* lblPowerFactor;
    QLabel* lblEnabled;
    QDoubleSpinBox* spnVrms;
    QDoubleSpinBox* spnIrms;
    QDoubleSpinBox* spnIphase;
    QDoubleSpinBox* spnPf;
    QCheckBox* chkIaEnable;
    QCheckBox* chkIbEnable;
    QCheckBox* chkIcEnable;

    void setupUi(QWidget* widget);
};
