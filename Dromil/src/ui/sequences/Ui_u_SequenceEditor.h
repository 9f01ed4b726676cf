#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Form of the sequence editor: the sequence's name, charger type and
// tolerance over the scrolled list of its tests, closed by the add button.
class Ui_u_SequenceEditor
{
public:
    QGroupBox* grpTestSequence;
    QLabel* lblTestSequence;
    QGroupBox* grpParameters;
    QLabel* lblSequenceName;
    QLineEdit* txtSequenceName;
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
    QPushButton* btnAddBtn;

    void setupUi(QWidget* page);
};
