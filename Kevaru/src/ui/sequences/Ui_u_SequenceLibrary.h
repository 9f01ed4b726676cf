#pragma once

#include "Linux/ui/sequences/SequenceLibraryFields.h"

class QGroupBox;
class QWidget;

// Form of the sequence library, 1000 x 500: the search box, the table's
// place, the entries line and the key instructions.
class Ui_u_SequenceLibrary : public SequenceLibraryFields
{
public:
    void setupUi(QWidget* page);

    QGroupBox* grpFilter;
};
