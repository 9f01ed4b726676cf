#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the sequence library, 800 x 385: the search box with the entries
// line, the table's place and the note with the keys to use.
class Ui_u_SequenceLibrary
{
public:
    QWidget* tblLibrary;
    QGroupBox* grpFilter;
    QLineEdit* txtSearch;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
    void retranslateUi();
};
