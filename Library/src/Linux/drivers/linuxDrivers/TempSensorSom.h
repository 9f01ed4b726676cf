#pragma once

#include <QString>

// Core temperature of the processor module from its thermal zone.
class TempSensorSom
{
public:
    TempSensorSom();

    // Degrees Celsius; 0 when the zone never gives a reading.
    double getCoreTempDegC() const;

private:
    QString coreTempFile;
};
