/*
 * Weighs the linearised red, green and blue of a fill into a luminance and compares its contrast
 * with white and with black.
 */
#include "Common/ui/utils/ReadableTextColor.h"

#include <cmath>

namespace {
double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}
}

double ReadableTextColor::luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
           + 0.0722 * linearChannel(rgb.blueF());
}

QColor ReadableTextColor::on(const QColor& fill)
{
    const double l = luminance(fill);
    // Contrast ratios (lighter + 0.05) / (darker + 0.05) against white and black.
    const double withWhite = 1.05 / (l + 0.05);
    // A luminance of 0.5 gives 1.91 against white and 11 against black, so black; a tie also goes
    // to black.
    const double withBlack = (l + 0.05) / 0.05;
    return withWhite > withBlack ? QColor(Qt::white) : QColor(Qt::black);
}
