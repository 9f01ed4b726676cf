#include "FigureText.h"

#include <cmath>

const QString& FigureText::missing()
{
    static const QString dash = QStringLiteral("-");
    return dash;
}

QString FigureText::fixed(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : missing();
}
