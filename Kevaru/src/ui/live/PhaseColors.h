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
    // The phase group, its banner and its fields in the phase's colour, as
    // their own sheets, for the scan result until it gives them roles
    // (KevaruTheme::setPhaseRole) as the live views do.
    static QString groupCss(Colors phase);
    static QString bannerCss(Colors phase);
    static QString fieldCss(Colors phase);
};
