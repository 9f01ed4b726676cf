#pragma once

#include "Linux/ui/sequences/SequenceSelectorFields.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the sequence selector, 1000 x 500: the sequence's name, service,
// tolerance, test reason and notes over its list of tests.
class Ui_u_SequenceSelector final : public SequenceSelectorFields
{
public:
    void setupUi(QWidget* page);

    QGroupBox* grpTestSequence;
    QGroupBox* grpParameters;
    QLabel* lblService;
    QLabel* lblHint;
    QLabel* lblTestReason;
    QLineEdit* txtTestReason;
    QLabel* lblPreTestNotes;
    QLineEdit* txtPreTestNotes;
    QGroupBox* grpTestSeq3_5;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QGroupBox* grpAddButton;
};
