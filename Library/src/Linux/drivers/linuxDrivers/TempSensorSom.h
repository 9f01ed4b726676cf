#pragma once

#include <QString>

// Core temperature of the processor module from its thermal zone.
class TempSensorSom
{
public:
    TempSensorSom();

    // Degrees Celsius; 0 when the zone never gives a reading.
    double getCoreTempDegC() const;
    // False, and `degC` unchanged, when the zone never gives a reading.
    bool readCoreTempDegC(double& degC) const;

private:
    QString coreTempFile;
};
