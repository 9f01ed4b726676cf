#pragma once

#include <QString>

// A measured figure as text. A figure that could not be had (a ratio with no
// current divides by zero) is not finite; every report, display and printout
// shows it as "-" rather than as "inf", "nan" or a clamped number.
class FigureText
{
public:
    FigureText() = delete;

    static const QString& missing();
    // Fixed-point with the given decimals, or missing().
    static QString fixed(double value, int decimals);
};
