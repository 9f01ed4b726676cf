#pragma once

#include "Linux/ui/diagnostics/TemperatureScaleFields.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the temperatures page: the grid of 21 readings under phase heads,
// the unit choice and the legend of the three colour bands.
class Ui_u_TemperatureInfo : public TemperatureScaleFields
{
public:
    QGroupBox* grpTemperatures;
    QLabel* lblHeader;
    QLabel* lblPhaseA;
    QLabel* lblPhaseB;
    QLabel* lblPhaseC;
    QLabel* lblAmplifiers;
    QLabel* lblStandard;
    QLabel* lblCore;
    QLabel* lblAMVolt;
    QLabel* lblAMCurr;
    QLabel* lblAMCt;
    QLabel* lblIsoXmfr;
    QLabel* lblSTVolt;
    QLabel* lblSTCurr;
    QLabel* lblSTCt;
    QLabel* lblCore1;
    QLabel* lblCore2;
    QLineEdit *txtAMVoltA, *txtAMVoltB, *txtAMVoltC, *txtAMCurrA, *txtAMCurrB, *txtAMCurrC;
    QLineEdit *txtAMCtA, *txtAMCtB, *txtAMCtC, *txtIsoXmfr, *txtCore1;
    QLineEdit *txtSTVoltA, *txtSTVoltB, *txtSTVoltC, *txtSTCurrA, *txtSTCurrB, *txtSTCurrC;
    QLineEdit *txtSTCtA, *txtSTCtB, *txtSTCtC, *txtCore2;
    QLabel* lblScale;
    QLabel* lblLegend;

    // The reading fields in the order the page fills them.
    QVector<QLineEdit*> readingFields() const;

    void setupUi(QWidget* page);
};
