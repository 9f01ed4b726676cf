// The colour operations of the preferences record, kept with the program
// that links the GUI module: the records library itself needs Qt Core only.
#include "Projects/Kevaru/KevaruPreferences_1_0_0.h"

#include <QColor>

QColor KevaruPreferences_1_0_0::getQColor(Colors color)
{
    return QColor::fromRgba(getRgb(color));
}

QColor KevaruPreferences_1_0_0::getLigthQColor(Colors color)
{
    return QColor::fromRgba(getLightRgb(color));
}
