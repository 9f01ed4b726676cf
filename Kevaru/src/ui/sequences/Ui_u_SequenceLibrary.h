#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the sequence library, 1000 x 500: the search box, the table's
// place, the entries line and the key instructions.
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
};
