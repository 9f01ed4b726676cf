#pragma once

#include <QVector>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the system calibration page: the metrology dates and the Dornel7
// load box's calibration block on a second tab.
class Ui_u_SystemCalibration
{
public:
    void setupUi(QWidget* page);

    QTabWidget* tabWidget;
    QWidget* tabMetCal;
    QWidget* tabDornel7Cal;
    QLineEdit* txtLastCalDate;
    QLineEdit* txtCalDueDate;
    QLineEdit* txtVersion;
    QLineEdit* txtCalDate;
    // CAL VOLTAGE, POWER SUPPLY, HEATER FANS, FET FAN, then B1R1 ... B5R2.
    QVector<QDoubleSpinBox*> spnValues;
    QDoubleSpinBox* spnDpt1;
};
