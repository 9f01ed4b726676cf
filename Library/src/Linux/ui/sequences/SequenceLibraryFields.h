#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The widgets every sequence library form has: the place of the sequence
// table (which the page replaces), the search box, the entries line and the
// notes on the keys.
struct SequenceLibraryFields
{
    QWidget* tblLibrary = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLabel* lblEntries = nullptr;
    QGroupBox* grpBottom = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblInstruction = nullptr;
};
