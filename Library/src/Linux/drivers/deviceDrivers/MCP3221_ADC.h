#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

// Microchip MCP3221 12-bit converter: it has no registers, every two-byte
// read returns the latest conversion.
class MCP3221_ADC : public I2C
{
public:
    MCP3221_ADC(quint8 bus, quint8 addr) : I2C(bus, addr) {}

    // Most significant byte first, nothing masked; 0 and the transport's
    // error when the read fails.
    ErrorCodeString getAdcData(quint16& adcData);
};
