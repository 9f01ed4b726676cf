#pragma once

#include "Linux/ui/diagnostics/TemperatureScaleFields.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QWidget;

// Form of the temperature page: the readings in two groups, the scale
// choice and the colour legend.
class Ui_u_TemperatureInfo : public TemperatureScaleFields
{
public:
    void setupUi(QWidget* page);

    // SOM, BATTERY, GPS, ADC 0, ADC 1, CT PHASE A, B, C, CT DC, INLET.
    QVector<QLineEdit*> readings;
    QLabel* lblAccessory;
    QLineEdit* txtAccessory;
};
