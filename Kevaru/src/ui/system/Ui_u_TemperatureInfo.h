#pragma once

#include "Linux/ui/diagnostics/TemperatureScaleFields.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the temperature info page, 1000 x 500: the nine readings, the unit
// choice and the legend of the three bands.
class Ui_u_TemperatureInfo final : public TemperatureScaleFields
{
public:
    void setupUi(QWidget* page);

    QGroupBox* grpTemperatures;
    QLabel* lblTemperatures;
    QLineEdit* txtSom;
    QLineEdit* txtBurden;
    QLineEdit* txtBattery;
    QLineEdit* txtAdc0;
    QLineEdit* txtAdc1;
    QLineEdit* txtGps;
    QLineEdit* txtCtPhaseA;
    QLineEdit* txtCtPhaseB;
    QLineEdit* txtCtPhaseC;
    QGroupBox* grpOptions;
    QLabel* lblOptions;
    QLabel* lblLegend;
    QLabel* lblScale;
    QLabel* lblCool;
    QLabel* lblHot;
    QLabel* lblExtremelyHot;

};
