#include "Linux/drivers/deviceDrivers/MCP3221_ADC.h"

ErrorCodeString MCP3221_ADC::getAdcData(quint16& adcData)
{
    quint8 bytes[2] = {0, 0};
    const ErrorCodeString result = sendReceive(nullptr, 0, bytes, sizeof bytes);
    adcData = result.errorCode == 0 ? quint16(bytes[0] << 8 | bytes[1]) : 0;
    return result;
}
