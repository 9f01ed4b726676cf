#pragma once

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The phasor arrangement shared by the live phasors page and the phasor
// view of the site scan result: the diagram's host with its title and the
// phase rotation, the row captions, and per phase a voltage group over a
// current group; the probe-range combos only where ranges can be chosen.
class Ui_PhasorPanel
{
public:
    QWidget* plotterWidget;
    QLabel* lblPhasorTitle;
    QLabel* lblPhaseRotation;
    QLabel* lblViewType;
    QLabel* lblProbeRange = nullptr;
    QGroupBox* grpV[3];
    QGroupBox* grpI[3];
    QLabel* lblV[3];
    QLabel* lblI[3];
    QLineEdit* txtVrms[3];
    QLineEdit* txtVPh[3];
    QLineEdit* txtIrms[3];
    QLineEdit* txtIPh[3];
    QLineEdit* txtTheta[3];
    QLineEdit* txtPrms[3];
    QLineEdit* txtPPh[3];
    QLineEdit* txtThetaP[3];
    QLineEdit* txtRatio[3];
    QComboBox* cmbProbeRangePhase[3] = {nullptr, nullptr, nullptr};

    // plotterName names the diagram's host ("plotterWidget", "wPlotterPhasor").
    void setupUi(QWidget* page, const QString& plotterName, bool probeRanges);
};
