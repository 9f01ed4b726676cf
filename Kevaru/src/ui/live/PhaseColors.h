#pragma once

#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include <QColor>
#include <QString>

// The colours the user chose for the three phases, and the looks of a
// phase's group, banner and fields in them.
class PhaseColors
{
public:
    PhaseColors() = delete;

    using Colors = KevaruPreferences1_0_1::Colors;
    static Colors phaseChoice(const KevaruPreferences1_0_1& prefs, int phase);
    static QColor phaseColor(const KevaruPreferences1_0_1& prefs, int phase);
    // The phase group, its banner and its fields in the phase's colour.
    static QString groupCss(Colors phase);
    static QString bannerCss(Colors phase);
    static QString fieldCss(Colors phase);
};
