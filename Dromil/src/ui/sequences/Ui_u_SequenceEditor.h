#pragma once

#include "Linux/ui/sequences/SequenceEditorFields.h"

class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// Form of the sequence editor: the sequence's name, charger type and
// tolerance over the scrolled list of its tests, closed by the add button.
class Ui_u_SequenceEditor : public SequenceEditorFields
{
public:
    QGroupBox* grpTestSequence;
    QLabel* lblChargerType;
    QLabel* lblTestType;
    QLabel* lblNumOfTests;
    QLabel* lblLoad;
    QLabel* lblTime;
    QLabel* lblEnergy;
    QVBoxLayout* verticalLayout;
    QGroupBox* grpAddButton;

    void setupUi(QWidget* page);
};
