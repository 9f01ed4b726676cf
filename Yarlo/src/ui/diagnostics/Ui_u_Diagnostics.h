#pragma once

#include <QList>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QWidget;

// Form of the diagnostics page: the active compensation board's status
// (JSON text, mode, relays, errors) and the active burden board's status
// (JSON text, target, actual and difference of burden and admittance).
class Ui_u_Diagnostics
{
public:
    QTabWidget* tabWidget;
    QWidget* tabActiveComp;
    QTextEdit* txtACompStatus;
    QLabel* lblACompMode;
    QLabel* lblRefTutRms;
    QGroupBox* grpACompRelays;
    QLabel* lblRlySenseEna;
    QLabel* lblRlyCompEna;
    QLabel* lblRlyMAEna;
    QLabel* lblRlySAEna;
    QGroupBox* grpACompErrs;
    QLabel* lblACompClipPlus;
    QLabel* lblACompClipMinus;
    QLabel* lblACompMAmp;
    QLabel* lblACompSAmp;
    QLabel* lblACompOverheat;
    QLabel* lblCompVoltTHD1Err;
    QLabel* lblCompVoltTHD2Err;
    QLabel* lblCompVoltMaxErr;
    QLabel* lblCompCurrErr;
    QLabel* lblOverSenseVolt;
    QLabel* lblUnderSenseVolt;

    QWidget* tabActiveBurden;
    QTextEdit* txtABurdenStatus;
    QDoubleSpinBox* spnTargetBurdenMag;
    QDoubleSpinBox* spnActualBurdenMag;
    QDoubleSpinBox* spnDiffBurdenMag;
    QDoubleSpinBox* spnTargetBurdenPhase;
    QDoubleSpinBox* spnActualBurdenPhase;
    QDoubleSpinBox* spnDiffBurdenPhase;
    QDoubleSpinBox* spnTargetAdmitReal;
    QDoubleSpinBox* spnActualAdmitReal;
    QDoubleSpinBox* spnDiffAdmitReal;
    QDoubleSpinBox* spnTargetAdmitImag;
    QDoubleSpinBox* spnActualAdmitImag;
    QDoubleSpinBox* spnDiffAdmitImag;
    QSpinBox* spnOperatingMode;
    QSpinBox* spnSubstate;
    QSpinBox* spnResistorIndex;
    QSpinBox* spnInductorIndex;
    QLabel* lblActiveBurdenStatus;

    void setupUi(QWidget* page);

private:
    void setupCompTab();
    void setupBurdenTab();
};
