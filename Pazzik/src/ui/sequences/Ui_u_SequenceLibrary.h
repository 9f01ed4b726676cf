#pragma once

#include "Linux/ui/sequences/SequenceLibraryFields.h"

class QGroupBox;
class QWidget;

// Form of the sequence library, 800 x 385: the search box with the entries
// line, the table's place and the note with the keys to use.
class Ui_u_SequenceLibrary : public SequenceLibraryFields
{
public:
    QGroupBox* grpFilter;

    void setupUi(QWidget* page);
    void retranslateUi();
};
