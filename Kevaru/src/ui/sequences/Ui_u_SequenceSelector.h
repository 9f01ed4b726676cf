#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

// Form of the sequence selector, 1000 x 500: the sequence's name, service,
// tolerance, test reason and notes over its list of tests.
class Ui_u_SequenceSelector
{
public:
    QGroupBox* grpTestSequence;
    QLabel* lblTestSequence;
    QGroupBox* grpParameters;
    QLabel* lblSequenceName;
    QComboBox* cmbSeqNameList;
    QLabel* lblService;
    QComboBox* cmbService;
    QLabel* lblTolerance;
    QDoubleSpinBox* spnTolerance;
    QLabel* lblHint;
    QLabel* lblTestReason;
    QLineEdit* txtTestReason;
    QLabel* lblPreTestNotes;
    QLineEdit* txtPreTestNotes;
    QGroupBox* grpTestSeq3_5;
    QLabel* lblIndex;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QScrollArea* scrollArea;
    QWidget* grpTestRowList;
    QGroupBox* grpAddButton;

    void setupUi(QWidget* page);
};
