#pragma once

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the calibration page, 1000 x 500: the METROLOGY and PROBE tabs over
// the red line that names a running calibration.
class Ui_u_Calibration
{
public:
    // One probe column, top to bottom as the rows read.
    struct ProbeColumn
    {
        QLabel* head;
        QLineEdit* model;
        QLineEdit* serial;
        QLineEdit* type;
        QLineEdit* range[3];
        QLineEdit* calibrated;
        QLineEdit* calDue;
    };

    QTabWidget* tabWidget;
    QWidget* calDate;
    QWidget* probeTab;
    QGroupBox* grpMetCalib;
    QLabel* lblMetCalib;
    QLineEdit* txtMetCalibrated;
    QLineEdit* txtMetDueDate;
    QLineEdit* txtMetCalTech;
    QGroupBox* grpMetCalib_2;
    QLabel* lblMetCalib_2;
    ProbeColumn probes[3];
    QLabel* lblStatus;

    void setupUi(QWidget* page);
};
