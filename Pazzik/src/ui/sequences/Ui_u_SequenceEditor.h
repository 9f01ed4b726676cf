#pragma once

#include "Linux/ui/sequences/SequenceEditorFields.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the sequence editor, 800 x 385: the sequence's parameters above
// the heading bar, the column heads and the scrolled list of test rows,
// whose last item is the box of the "ADD" key. The three sample rows are
// the designer's; the page removes them.
class Ui_u_SequenceEditor : public SequenceEditorFields
{
public:
    QLabel* lblService;
    QLabel* lblHint;
    QLabel* lblSequenceNotes;
    QLineEdit* txtSequenceNotes;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QGroupBox* grpTestRow1;
    QGroupBox* grpTestRow2;
    QGroupBox* grpTestRow3;
    QGroupBox* grpTestRow4;

    static constexpr int rowWidth = 755;
    static constexpr int rowHeight = 35;

    void setupUi(QWidget* page);
};
