/*
 * Turns a phase number into the user's colour: 0 takes colorPHA, 1 colorPHB and any other number
 * colorPHC.
 */
#include "PhaseColors.h"

PhaseColors::Colors PhaseColors::phaseChoice(const KevaruPreferences1_0_1& prefs, int phase)
{
    return phase == 0 ? prefs.colorPHA : phase == 1 ? prefs.colorPHB : prefs.colorPHC;
}

QColor PhaseColors::phaseColor(const KevaruPreferences1_0_1& prefs, int phase)
{
    return KevaruPreferences1_0_1::getQColor(phaseChoice(prefs, phase));
}
