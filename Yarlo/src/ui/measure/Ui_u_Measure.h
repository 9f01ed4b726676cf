#pragma once

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QWidget;

// Form of the measure page: the board status lines, the amplitudes of the
// reference and the transformer under test, and the ratio, phase error and
// TCF-or-class columns.
class Ui_u_Measure
{
public:
    QLabel* lblActiveCompStatus;
    QLabel* lblActiveBurdenStatus;
    QGroupBox* grpMeasured;
    QDoubleSpinBox* spnRef;
    QLabel* lblUnitsRef;
    QDoubleSpinBox* spnTut;
    QLabel* lblUnitsTut;
    QLabel* lblRcf;
    QLabel* lblPhaseErr;
    QLabel* lblAccuClass;
    QDoubleSpinBox* spnRcf;
    QDoubleSpinBox* spnPhaseErr;
    QDoubleSpinBox* spnAccuClass;

    void setupUi(QWidget* page);
};
