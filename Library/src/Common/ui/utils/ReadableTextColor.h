#pragma once

#include <QColor>

// Black or white, whichever stands out more against a fill (the contrast
// ratio of relative luminances), so a label keeps a user's colour as its
// background and stays legible on it: white on a dark blue, black on yellow.
class ReadableTextColor
{
public:
    ReadableTextColor() = delete;

    static QColor on(const QColor& fill);
    // Relative luminance of an sRGB colour, 0 (black) to 1 (white).
    static double luminance(const QColor& color);
};
