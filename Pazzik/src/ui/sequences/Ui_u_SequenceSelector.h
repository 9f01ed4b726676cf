#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Form of the sequence selector: the sequence's name, service, tolerance,
// test reason and user notes over the scrolled list of its tests.
class Ui_u_SequenceSelector
{
public:
    // The width of one test row in the list.
    static constexpr int rowWidth = 740;
    static constexpr int rowHeight = 50;
    static constexpr int notesLimit = 64;

    QLabel* lblTestSequence;
    QLabel* lblSequenceName;
    QComboBox* cmbSeqNameList;
    QLabel* lblService;
    QComboBox* cmbService;
    QLabel* lblTolerance;
    QDoubleSpinBox* spnTolerance;
    QLabel* lblHint;
    QLabel* lblTestReason;
    QComboBox* cmbTestReason;
    QLabel* lblPreTestNotes;
    QLineEdit* txtPreTestNotes;
    QLabel* lblIndex;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QScrollArea* scrollArea;
    QWidget* grpTestRowList;
    QVBoxLayout* verticalLayout_2;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
