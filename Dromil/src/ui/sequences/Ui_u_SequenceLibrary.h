#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the sequence library: the place of the sequence table, the key
// notes, the search box and the entries line.
class Ui_u_SequenceLibrary
{
public:
    QWidget* tblLibrary;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;
    QGroupBox* grpTop;
    QLabel* lblSearchSequence;
    QLineEdit* txtSearch;
    QLabel* lblEntries;

    void setupUi(QWidget* page);
};
