#pragma once

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// Form of the temperature info page, 1000 x 500: the nine readings, the unit
// choice and the legend of the three bands.
class Ui_u_TemperatureInfo
{
public:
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
    QRadioButton* rdoFahrenheit;
    QRadioButton* rdoCelsius;
    QLabel* lblLegend;
    QLabel* lblScale;
    QLabel* lblCool;
    QLabel* lblHot;
    QLabel* lblExtremelyHot;
    QLabel* lblCoolTemp;
    QLabel* lblHotTemp;
    QLabel* lblExtremeTemp;

    void setupUi(QWidget* page);
};
