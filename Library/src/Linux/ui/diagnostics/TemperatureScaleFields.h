#pragma once

class QLabel;
class QRadioButton;

// The part every temperature form has: the scale choice and the legend's
// three ranges, which the page fills from the unit's limits.
struct TemperatureScaleFields
{
    QRadioButton* rdoFahrenheit = nullptr;
    QRadioButton* rdoCelsius = nullptr;
    QLabel* lblCoolTemp = nullptr;
    QLabel* lblHotTemp = nullptr;
    QLabel* lblExtremeTemp = nullptr;
};
