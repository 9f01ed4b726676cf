/*
 * Gives the display options page named access to its widgets; the fields are plain pointers that
 * setupUi fills, so the forward declarations are enough.
 */
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the display options page, 1000 x 500: the COLORS, STATION FILTERS
// and NOMENCLATURE tabs.
class Ui_u_DisplayOptions
{
public:
    // The class has no constructor or destructor of its own: the pointers are unset before setupUi
    // runs, and the widgets belong to their Qt parents.
    QTabWidget* tabWidget;
    QLabel* lblPhaseSignalColors;
    QLabel* lblColorPhaseA;
    QLabel* lblColorPhaseB;
    QLabel* lblColorPhaseC;
    QComboBox* cmbColorPhaseA;
    QComboBox* cmbColorPhaseB;
    QComboBox* cmbColorPhaseC;
    QLabel* lblPreviewText;
    QLabel* lblFormat;
    QLabel* lblFilter1;
    QLabel* lblFilter2;
    QLabel* lblFilter3;
    QComboBox* cmbSFilter1;
    QComboBox* cmbSFilter2;
    QComboBox* cmbSFilter3;
    QLabel* lblStationId;
    QLabel* lblSiteName;
    QLabel* lblLocationCode;
    QLabel* lblMeterSerial;
    QLabel* lblUtilitySerial;
    QLabel* lblCommSerial;
    QLineEdit* txtStationID;
    QLineEdit* txtSiteName;
    QLineEdit* txtLocationCode;
    QLineEdit* txtMeterSerial;
    QLineEdit* txtUtilitySerial;
    QLineEdit* txtCommSerial;

    void setupUi(QWidget* page);
};
