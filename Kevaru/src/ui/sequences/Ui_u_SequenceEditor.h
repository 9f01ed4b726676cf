#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// Form of the sequence editor, 1000 x 500: name, service, tolerance and
// notes of the sequence over its list of tests and the add button.
class Ui_u_SequenceEditor
{
public:
    QGroupBox* grpTestSequence;
    QLabel* lblTestSequence;
    QGroupBox* grpParameters;
    QLabel* lblSequenceName;
    QLineEdit* txtSequenceName;
    QLabel* lblService;
    QComboBox* cmbService;
    QLabel* lblTolerance;
    QDoubleSpinBox* spnTolerance;
    QLabel* lblHint;
    QLabel* lblSequenceNotes;
    QLineEdit* txtSequenceNotes;
    QGroupBox* grpTestSeq3_5;
    QLabel* lblIndex;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QScrollArea* scrollArea;
    QWidget* grpTestRowList;
    QGroupBox* grpAddButton;
    QPushButton* btnAddBtn;

    void setupUi(QWidget* page);
};
