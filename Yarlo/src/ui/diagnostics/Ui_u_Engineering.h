#pragma once

#include <QString>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

// Form of the engineering page: the averages ("Raw Data") and standard
// deviations ("Std Deviation") of the comparison and burden, on two tabs of
// the same layout, and the channels' harmonic distortion on a third.
class Ui_u_Engineering
{
public:
    // One of the two tabs of the same layout; its widgets' object names end in
    // "Raw" or "Stdev".
    struct StatTab
    {
        QWidget* tab;
        QGroupBox* grpRmsPhase;
        QGroupBox* grpResults;
        QDoubleSpinBox* spnRefRms;
        QDoubleSpinBox* spnRefPhase;
        QDoubleSpinBox* spnErrorRms;
        QDoubleSpinBox* spnErrorPhase;
        QDoubleSpinBox* spnTutMeasRms;
        QDoubleSpinBox* spnTutMeasPhase;
        QDoubleSpinBox* spnTutCompRms;
        QDoubleSpinBox* spnTutCompPhase;
        QDoubleSpinBox* spnBurden;
        QDoubleSpinBox* spnBurdenPhase;
        QDoubleSpinBox* spnTutMeasRcf;
        QDoubleSpinBox* spnTutMeasPhaseErr;
        QDoubleSpinBox* spnTutMeasTcf;
        QDoubleSpinBox* spnTutCompRcf;
        QDoubleSpinBox* spnTutCompPhaseErr;
        QDoubleSpinBox* spnTutCompTcf;
        QLabel* lblTutComp;
        QLabel* lblBurden;
        QLabel* lblComputed;
        QLabel* lblRcf;
        QLabel* lblPhaseErr;
        QLabel* lblAccuClass;
    };

    QTabWidget* tabWidget;
    StatTab raw;
    StatTab stdev;
    QWidget* tabHarm;
    QDoubleSpinBox* spnRefThd;
    QDoubleSpinBox* spnErrorThd;
    QDoubleSpinBox* spnTutMeasThd;

    void setupUi(QWidget* page);

private:
    static void setupStatTab(StatTab& t, QTabWidget* tabs, const QString& suffix, double rcfMin);
    void setupHarmTab();
};
