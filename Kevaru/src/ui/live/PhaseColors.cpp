#include "PhaseColors.h"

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
    static const QString css = QStringLiteral("QGroupBox{ background-color: %1; border: 2px solid %2; }");
    return css.arg(KevaruPreferences1_0_1::getLigthQColor(phase).name(), KevaruPreferences1_0_1::getQColor(phase).name());
}

QString PhaseColors::bannerCss(Colors phase)
{
    static const QString css = QStringLiteral("color: white; background-color : %1; border-radius: 10px;");
    return css.arg(KevaruPreferences1_0_1::getQColor(phase).name());
}

QString PhaseColors::fieldCss(Colors phase)
{
    static const QString css = QStringLiteral("border: 2px solid %1");
    return css.arg(KevaruPreferences1_0_1::getQColor(phase).name());
}
