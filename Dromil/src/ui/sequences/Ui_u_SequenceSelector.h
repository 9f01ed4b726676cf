#pragma once

#include "Linux/ui/sequences/SequenceSelectorFields.h"

class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// Form of the sequence selector: the chosen sequence's name, charger type
// and tolerance over the scrolled list of its tests.
class Ui_u_SequenceSelector : public SequenceSelectorFields
{
public:
    QGroupBox* grpTestSequence;
    QGroupBox* grpParameters;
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
