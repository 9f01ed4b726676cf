#pragma once

#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include <QColor>
#include <QString>

// The colours the user chose for the three phases.
class PhaseColors
{
public:
    PhaseColors() = delete;

    using Colors = KevaruPreferences1_0_1::Colors;
    static Colors phaseChoice(const KevaruPreferences1_0_1& prefs, int phase);
    static QColor phaseColor(const KevaruPreferences1_0_1& prefs, int phase);
};
