#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

// Microchip MCP9600 thermocouple-to-digital converter: the hot-junction
// temperature from register 0.
class MCP9600_ThermoToTempConv : public I2C
{
public:
    MCP9600_ThermoToTempConv(quint8 bus, quint8 addr);

    // -273.15 with the I2C error when the converter does not answer.
    ErrorCodeString getTemperatureDegC(double& temp);
};
