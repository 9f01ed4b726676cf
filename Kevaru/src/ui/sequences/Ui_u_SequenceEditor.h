#pragma once

#include "Linux/ui/sequences/SequenceEditorFields.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the sequence editor, 1000 x 500: name, service, tolerance and
// notes of the sequence over its list of tests and the add button.
class Ui_u_SequenceEditor final : public SequenceEditorFields
{
public:
    void setupUi(QWidget* page);

    QGroupBox* grpTestSequence;
    QLabel* lblService;
    QLabel* lblHint;
    QLabel* lblSequenceNotes;
    QLineEdit* txtSequenceNotes;
    QGroupBox* grpTestSeq3_5;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QGroupBox* grpAddButton;
};
