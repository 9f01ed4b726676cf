#include "PCT2075_TempSensor.h"

PCT2075_TempSensor::PCT2075_TempSensor(quint8 bus, quint8 addr)
    : I2C(bus, addr)
{
}

ErrorCodeString PCT2075_TempSensor::getTemperatureDegC(double& out)
{
    quint8 rx[2] = {};
    const ErrorCodeString result = sendReceive(nullptr, 0, rx, sizeof(rx));
    if (result.errorCode != ERR_NONE) {
        out = -273.15;
        return result;
    }
    // Upper 11 bits of the big-endian word: two's complement in 0.125 degC
    // steps, i.e. 1/256 degC per count of the whole word once the five unused
    // low bits are cleared.
    const qint16 word = static_cast<qint16>((rx[0] << 8) | rx[1]);
    out = (word & ~0x1F) / 256.0;
    return result;
}
