#pragma once

class QCheckBox;
class QFrame;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QWidget;

// Form of the preferences page: framed groups of tick boxes for the phase
// unit, the ratio form, the amplitude form, the other settings, and the
// reference (5 A / 1 A) or tolerance choice, over a hint row.
class Ui_u_Options
{
public:
    QCheckBox* chkDegrees;
    QCheckBox* chkMiliRads;
    QCheckBox* chkMinutes;
    QCheckBox* chkRCF;
    QCheckBox* chkPErr;
    QCheckBox* chkAbsolute;
    QCheckBox* chkPRatio;
    QFrame* grpAutoRD;
    QSpinBox* spnMeasure;
    QCheckBox* chkShowTCF;
    QCheckBox* chkAutoPrint;
    QCheckBox* chkAutoRD;
    QStackedWidget* stackRef;
    QFrame* grpRef;
    QCheckBox* chk5A;
    QCheckBox* chk1A;
    QLabel* lblRefNote;
    QFrame* grpTol;
    QCheckBox* chkEngMode;
    QCheckBox* chkProdMode;

    void setupUi(QWidget* page);
};
