#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// Form of the sequence editor, 800 x 385: the sequence's parameters above
// the heading bar, the column heads and the scrolled list of test rows,
// whose last item is the box of the "ADD" key. The three sample rows are
// the designer's; the page removes them.
class Ui_u_SequenceEditor
{
public:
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
    QLabel* lblTestSequence;
    QLabel* lblIndex;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QScrollArea* scrollArea;
    QWidget* grpTestRowList;
    QGroupBox* grpTestRow1;
    QGroupBox* grpTestRow2;
    QGroupBox* grpTestRow3;
    QGroupBox* grpTestRow4;
    QPushButton* btnAddBtn;

    static constexpr int rowWidth = 755;
    static constexpr int rowHeight = 35;

    void setupUi(QWidget* page);
};
