#include "RRC_PMM240_SmartBatteryCharger.h"

#include <cmath>

RRC_PMM240_SmartBatteryCharger::RRC_PMM240_SmartBatteryCharger(quint8 port, quint8 addr)
    : I2C(port, addr)
{
}

quint8 RRC_PMM240_SmartBatteryCharger::CRC8(const quint8* data, quint32 size, quint8 seed)
{
    quint8 crc = seed;
    for (quint32 i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint8>((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

ErrorCodeString RRC_PMM240_SmartBatteryCharger::writeToCharger(quint8 cmd, bool toEEPROM, double amps, qint32 attempts)
{
    const double milliamps = std::round(amps * 1000);
    // A negative or oversized limit would wrap into some other 16-bit limit.
    if (!(milliamps >= 0 && milliamps <= 0xFFFF))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Current limit out of range"));
    const auto mA = static_cast<quint16>(milliamps);
    quint8 packet[6] = {cmd, 0x03, toEEPROM ? quint8(1) : quint8(0), quint8(mA >> 8), quint8(mA & 0xFF), 0};
    // The check covers the address byte of the write, which the bus sends.
    const quint8 addressByte = static_cast<quint8>(getAddr() << 1);
    packet[5] = CRC8(packet, 5, CRC8(&addressByte, 1));
    return sendReceiveAttempts(packet, sizeof(packet), nullptr, 0, attempts);
}
