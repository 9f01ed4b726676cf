#pragma once

#include "Ui_PhasorPanel.h"

class QWidget;

// Form of the live phasors page, 1002 x 500: the phasor panel with the
// probe-range combos.
class Ui_u_Phasors : public Ui_PhasorPanel
{
public:
    void setupUi(QWidget* page);
};
