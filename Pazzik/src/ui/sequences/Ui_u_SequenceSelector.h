#pragma once

#include "Linux/ui/sequences/SequenceSelectorFields.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// Form of the sequence selector: the sequence's name, service, tolerance,
// test reason and user notes over the scrolled list of its tests.
class Ui_u_SequenceSelector : public SequenceSelectorFields
{
public:
    // The width of one test row in the list.
    static constexpr int rowWidth = 740;
    static constexpr int rowHeight = 50;
    static constexpr int notesLimit = 64;

    QLabel* lblService;
    QLabel* lblHint;
    QLabel* lblTestReason;
    QComboBox* cmbTestReason;
    QLabel* lblPreTestNotes;
    QLineEdit* txtPreTestNotes;
    QLabel* lblTag;
    QLabel* lblTestDescription;
    QVBoxLayout* verticalLayout_2;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
