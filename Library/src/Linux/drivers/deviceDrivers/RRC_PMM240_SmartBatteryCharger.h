#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

// RRC PMM240 charger module on SMBus: current limits written as a three-byte
// block with a packet error check.
class RRC_PMM240_SmartBatteryCharger : public I2C
{
public:
    enum Command : quint8 {
        CMD_CHARGE_CURRENT_LIMIT = 0x14,
        CMD_INPUT_CURRENT_LIMIT = 0x3F,
    };

    RRC_PMM240_SmartBatteryCharger(quint8 port, quint8 addr);

    // Sends command, 3, toEEPROM, mA high, mA low, PEC; up to `attempts`
    // times, 1 ms apart; the last result. A limit outside 0 to 65.535 A
    // cannot be written and gives ERR_BAD_DATA.
    ErrorCodeString writeToCharger(quint8 cmd, bool toEEPROM, double amps, qint32 attempts);

    ErrorCodeString setChargeCurrentLimit(double amps, bool toEEPROM = false, qint32 attempts = 3)
    {
        return writeToCharger(CMD_CHARGE_CURRENT_LIMIT, toEEPROM, amps, attempts);
    }
    ErrorCodeString setInputCurrentLimit(double amps, bool toEEPROM = false, qint32 attempts = 3)
    {
        return writeToCharger(CMD_INPUT_CURRENT_LIMIT, toEEPROM, amps, attempts);
    }

    // SMBus packet error code: CRC-8, polynomial 0x07, initial 0, MSB first.
    static quint8 CRC8(const quint8* data, quint32 size, quint8 seed = 0);
};
