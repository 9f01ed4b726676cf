#include "Linux/drivers/deviceDrivers/MCP9600_ThermoToTempConv.h"

namespace {
constexpr quint8 hotJunctionRegister = 0x00;
}

MCP9600_ThermoToTempConv::MCP9600_ThermoToTempConv(quint8 bus, quint8 addr) : I2C(bus, addr)
{
}

ErrorCodeString MCP9600_ThermoToTempConv::getTemperatureDegC(double& temp)
{
    const quint8 pointer = hotJunctionRegister;
    quint8 rx[2] = {};
    const ErrorCodeString result = sendReceive(&pointer, 1, rx, sizeof(rx));
    if (result.errorCode != ERR_NONE) {
        temp = -273.15;
        return result;
    }
    // Two's complement in 1/16 degC: the upper byte holds 16 degC steps.
    temp = rx[0] * 16.0 + rx[1] / 16.0;
    if (rx[0] & 0x80)
        temp -= 4096.0;
    return result;
}
