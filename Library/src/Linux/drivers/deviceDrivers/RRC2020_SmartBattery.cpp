#include "RRC2020_SmartBattery.h"

#include <cstring>

namespace {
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
    return readWord(SBS_TEMPERATURE, out, kelvinTenthsToDegC);
}

ErrorCodeString RRC2020_SmartBattery::getTemperature_F(double& out)
{
    return readWord(SBS_TEMPERATURE, out, [](quint16 raw) { return 32 + kelvinTenthsToDegC(raw) * 1.8; });
}

ErrorCodeString RRC2020_SmartBattery::getVoltage(double& out)
{
    return readWord(SBS_VOLTAGE, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getCurrent(double& out)
{
    return readWord(SBS_CURRENT, out, signedThousandths);
}

ErrorCodeString RRC2020_SmartBattery::getAverageCurrent(double& out)
{
    return readWord(SBS_AVERAGE_CURRENT, out, signedThousandths);
}

ErrorCodeString RRC2020_SmartBattery::getMaxError(quint16& out)
{
    return readWord(SBS_MAX_ERROR, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getRelativeStateOfCharge(quint16& out)
{
    return readWord(SBS_RELATIVE_STATE_OF_CHARGE, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getAbsoluteStateOfCharge(quint16& out)
{
    return readWord(SBS_ABSOLUTE_STATE_OF_CHARGE, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getRemainingCapacity(double& out)
{
    return readWord(SBS_REMAINING_CAPACITY, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getFullChargeCapacity(double& out)
{
    return readWord(SBS_FULL_CHARGE_CAPACITY, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getRunTimeToEmpty(quint16& out)
{
    return readWord(SBS_RUN_TIME_TO_EMPTY, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getAverageTimeToEmpty(quint16& out)
{
    return readWord(SBS_AVERAGE_TIME_TO_EMPTY, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getAverageTimeToFull(quint16& out)
{
    return readWord(SBS_AVERAGE_TIME_TO_FULL, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getChargingCurrent(double& out)
{
    return readWord(SBS_CHARGING_CURRENT, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getChargingVoltage(double& out)
{
    return readWord(SBS_CHARGING_VOLTAGE, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getBatteryStatus(qint32& out)
{
    return readWord(SBS_BATTERY_STATUS, out, asInt);
}

ErrorCodeString RRC2020_SmartBattery::getCycleCount(qint32& out)
{
    return readWord(SBS_CYCLE_COUNT, out, asInt);
}

ErrorCodeString RRC2020_SmartBattery::getDesignCapacity(double& out)
{
    return readWord(SBS_DESIGN_CAPACITY, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getDesignVoltage(double& out)
{
    return readWord(SBS_DESIGN_VOLTAGE, out, thousandths);
}

ErrorCodeString RRC2020_SmartBattery::getSpecificationInfo(quint16& out)
{
    return readWord(SBS_SPECIFICATION_INFO, out, asIs);
}

ErrorCodeString RRC2020_SmartBattery::getSerialNumber(QString& out)
{
    return readWord(SBS_SERIAL_NUMBER, out, [](quint16 raw) { return QString::number(raw); });
}

ErrorCodeString RRC2020_SmartBattery::getManufacturerName(QString& out)
{
    return readBlockText(SBS_MANUFACTURER_NAME, out);
}

ErrorCodeString RRC2020_SmartBattery::getDeviceName(QString& out)
{
    return readBlockText(SBS_DEVICE_NAME, out);
}

ErrorCodeString RRC2020_SmartBattery::getDeviceChemistry(QString& out)
{
    return readBlockText(SBS_DEVICE_CHEMISTRY, out);
}
