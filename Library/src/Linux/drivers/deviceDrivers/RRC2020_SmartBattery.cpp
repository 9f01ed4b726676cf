#include "RRC2020_SmartBattery.h"

#include <cstring>

namespace {
// Smart Battery Data commands.
enum Command : quint8 {
    kTemperature = 0x08,
    kVoltage = 0x09,
    kCurrent = 0x0A,
    kAverageCurrent = 0x0B,
    kMaxError = 0x0C,
    kRelativeStateOfCharge = 0x0D,
    kAbsoluteStateOfCharge = 0x0E,
    kRemainingCapacity = 0x0F,
    kFullChargeCapacity = 0x10,
    kRunTimeToEmpty = 0x11,
    kAverageTimeToEmpty = 0x12,
    kAverageTimeToFull = 0x13,
    kChargingCurrent = 0x14,
    kChargingVoltage = 0x15,
    kBatteryStatus = 0x16,
    kCycleCount = 0x17,
    kDesignCapacity = 0x18,
    kDesignVoltage = 0x19,
    kSpecificationInfo = 0x1A,
    kSerialNumber = 0x1C,
    kManufacturerName = 0x20,
    kDeviceName = 0x21,
    kDeviceChemistry = 0x22,
};

constexpr qint32 kAttempts = 3;

double kelvinTenthsToDegC(quint16 raw)
{
    return raw / 10.0 - 273.15;
}

double thousandths(quint16 raw)
{
    return raw / 1000.0;
}

double signedThousandths(quint16 raw)
{
    return static_cast<qint16>(raw) / 1000.0;
}

quint16 asIs(quint16 raw)
{
    return raw;
}

qint32 asInt(quint16 raw)
{
    return raw;
}
}

RRC2020_SmartBattery::RRC2020_SmartBattery(quint8 port, quint8 addr)
    : I2C(port, addr)
{
}

ErrorCodeString RRC2020_SmartBattery::readWriteToBattery(quint8 cmd, quint8* retPtr, qint32 retLen, qint32 attempts)
{
    const quint32 length = retLen > 0 ? static_cast<quint32>(retLen) : 0;
    return sendReceiveAttempts(&cmd, 1, retPtr, length, attempts);
}

template <typename T, typename Convert>
ErrorCodeString RRC2020_SmartBattery::readWord(quint8 cmd, T& out, Convert convert)
{
    quint8 rx[2] = {};
    const ErrorCodeString result = readWriteToBattery(cmd, rx, sizeof(rx), kAttempts);
    if (result.errorCode == ERR_NONE)
        out = convert(static_cast<quint16>(rx[0] | (rx[1] << 8)));
    return result;
}

ErrorCodeString RRC2020_SmartBattery::readBlockText(quint8 cmd, QString& out)
{
    quint8 length = 0;
    ErrorCodeString result = readWriteToBattery(cmd, &length, 1, kAttempts);
    if (result.errorCode != ERR_NONE)
        return result;
    // The count byte again, then up to 255 characters.
    quint8 block[256] = {};
    result = readWriteToBattery(cmd, block, length + 1, kAttempts);
    if (result.errorCode != ERR_NONE)
        return result;
    const char* text = reinterpret_cast<const char*>(block + 1);
    out = QString::fromLatin1(text, static_cast<int>(strnlen(text, length)));
    return result;
}

ErrorCodeString RRC2020_SmartBattery::getTemperatureDegC(double& out)
{
    return readWord(kTemperature, out, kelvinTenthsToDegC);
}

ErrorCodeString RRC2020_SmartBattery::getTemperature_F(double& out)
{
    return readWord(kTemperature, out, [](quint16 raw) { return 32 + kelvinTenthsToDegC(raw) * 1.8; });
}

ErrorCodeString RRC2020_SmartBattery::getVoltage(double& out)
{
    return readWord(kVoltage, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getCurrent(double& out)
{
    return readWord(kCurrent, out, signedThousandths);
}

ErrorCodeString RRC2020_SmartBattery::getAverageCurrent(double& out)
{
    return readWord(kAverageCurrent, out, signedThousandths);
}

ErrorCodeString RRC2020_SmartBattery::getMaxError(quint16& out)
{
    return readWord(kMaxError, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getRelativeStateOfCharge(quint16& out)
{
    return readWord(kRelativeStateOfCharge, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getAbsoluteStateOfCharge(quint16& out)
{
    return readWord(kAbsoluteStateOfCharge, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getRemainingCapacity(double& out)
{
    return readWord(kRemainingCapacity, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getFullChargeCapacity(double& out)
{
    return readWord(kFullChargeCapacity, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getRunTimeToEmpty(quint16& out)
{
    return readWord(kRunTimeToEmpty, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getAverageTimeToEmpty(quint16& out)
{
    return readWord(kAverageTimeToEmpty, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getAverageTimeToFull(quint16& out)
{
    return readWord(kAverageTimeToFull, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getChargingCurrent(double& out)
{
    return readWord(kChargingCurrent, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getChargingVoltage(double& out)
{
    return readWord(kChargingVoltage, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getBatteryStatus(qint32& out)
{
    return readWord(kBatteryStatus, out, asInt);
}

ErrorCodeString RRC2020_SmartBattery::getCycleCount(qint32& out)
{
    return readWord(kCycleCount, out, asInt);
}

ErrorCodeString RRC2020_SmartBattery::getDesignCapacity(double& out)
{
    return readWord(kDesignCapacity, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getDesignVoltage(double& out)
{
    return readWord(kDesignVoltage, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getSpecificationInfo(quint16& out)
{
    return readWord(kSpecificationInfo, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getSerialNumber(QString& out)
{
    return readWord(kSerialNumber, out, [](quint16 raw) { return QString::number(raw); });
}

ErrorCodeString RRC2020_SmartBattery::getManufacturerName(QString& out)
{
    return readBlockText(kManufacturerName, out);
}

ErrorCodeString RRC2020_SmartBattery::getDeviceName(QString& out)
{
    return readBlockText(kDeviceName, out);
}

ErrorCodeString RRC2020_SmartBattery::getDeviceChemistry(QString& out)
{
    return readBlockText(kDeviceChemistry, out);
}
