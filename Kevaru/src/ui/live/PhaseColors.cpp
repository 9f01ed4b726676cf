#include "PhaseColors.h"

#include "ui/KevaruTheme.h"

PhaseColors::Colors PhaseColors::phaseChoice(const KevaruPreferences1_0_1& prefs, int phase)
{
    return phase == 0 ? prefs.colorPHA : phase == 1 ? prefs.colorPHB : prefs.colorPHC;
}

QColor PhaseColors::phaseColor(const KevaruPreferences1_0_1& prefs, int phase)
{
    return KevaruPreferences1_0_1::getQColor(phaseChoice(prefs, phase));
}

QString PhaseColors::groupCss(Colors phase)
{
    return KevaruTheme::phaseSheet(QStringLiteral("phaseGroup"), phase);
}

QString PhaseColors::bannerCss(Colors phase)
{
    return KevaruTheme::phaseSheet(QStringLiteral("phaseBanner"), phase);
}

QString PhaseColors::fieldCss(Colors phase)
{
    return KevaruTheme::phaseSheet(QStringLiteral("phaseField"), phase);
}
