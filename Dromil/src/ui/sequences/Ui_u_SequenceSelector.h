#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Form of the sequence selector: the chosen sequence's name, charger type
// and tolerance over the scrolled list of its tests.
class Ui_u_SequenceSelector
{
public:
    QGroupBox* grpTestSequence;
    QLabel* lblTestSequence;
    QGroupBox* grpParameters;
    QLabel* lblSequenceName;
    QComboBox* cmbSeqNameList;
    QLabel* lblChargerType;
    QComboBox* cmbService;
    QLabel* lblTolerance;
    QDoubleSpinBox* spnTolerance;
    QLabel* lblIndex;
    QLabel* lblTestType;
    QLabel* lblNumOfTests;
    QLabel* lblLoad;
    QLabel* lblTime;
    QLabel* lblEnergy;
    QScrollArea* scrollArea;
    QWidget* grpTestRowList;
    QVBoxLayout* verticalLayout;
    QGroupBox* grpAddButton;

    void setupUi(QWidget* page);
};
