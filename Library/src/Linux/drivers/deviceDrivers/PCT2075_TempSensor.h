#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

// NXP PCT2075 temperature sensor. Its register pointer rests on the
// temperature register after power-on, so a plain two-byte read gives the
// temperature without a pointer write.
class PCT2075_TempSensor : public I2C
{
public:
    PCT2075_TempSensor(quint8 bus, quint8 addr);

    // -273.15 with the I2C error when the sensor does not answer.
    ErrorCodeString getTemperatureDegC(double& out);
};
