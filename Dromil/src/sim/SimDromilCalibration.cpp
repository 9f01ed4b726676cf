#include "sim/SimDromilCalibration.h"

MetCalibration SimDromilCalibration::unitCalibration()
{
    QVector<bool> voltage;
    for (int c = 0; c < channels; ++c)
        voltage << isVoltage(c);
    // Each voltage channel's current partner, and back.
    return SimConverterScale::unitCalibration(voltage, {3, 4, 5, 0, 1, 2, 7, 6});
}
