#pragma once

#include "Linux/ui/sequences/SequenceLibraryFields.h"

class QGroupBox;
class QLabel;
class QWidget;

// Form of the sequence library: the place of the sequence table, the key
// notes, the search box and the entries line.
class Ui_u_SequenceLibrary : public SequenceLibraryFields
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchSequence;

    void setupUi(QWidget* page);
};
