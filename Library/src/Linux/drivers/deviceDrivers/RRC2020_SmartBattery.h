#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

#include <QString>

// RRC2020 smart battery on SMBus: the Smart Battery Data values, converted to
// SI units. Each getter writes its out-parameter only on success; a failed
// read is tried three times before its I2C error is returned.
class RRC2020_SmartBattery : public I2C
{
public:
    // Smart Battery Data commands.
    enum SbsCommand : quint8 {
        SBS_TEMPERATURE = 0x08,
        SBS_VOLTAGE = 0x09,
        SBS_CURRENT = 0x0A,
        SBS_AVERAGE_CURRENT = 0x0B,
        SBS_MAX_ERROR = 0x0C,
        SBS_RELATIVE_STATE_OF_CHARGE = 0x0D,
        SBS_ABSOLUTE_STATE_OF_CHARGE = 0x0E,
        SBS_REMAINING_CAPACITY = 0x0F,
        SBS_FULL_CHARGE_CAPACITY = 0x10,
        SBS_RUN_TIME_TO_EMPTY = 0x11,
        SBS_AVERAGE_TIME_TO_EMPTY = 0x12,
        SBS_AVERAGE_TIME_TO_FULL = 0x13,
        SBS_CHARGING_CURRENT = 0x14,
        SBS_CHARGING_VOLTAGE = 0x15,
        SBS_BATTERY_STATUS = 0x16,
        SBS_CYCLE_COUNT = 0x17,
        SBS_DESIGN_CAPACITY = 0x18,
        SBS_DESIGN_VOLTAGE = 0x19,
        SBS_SPECIFICATION_INFO = 0x1A,
        SBS_SERIAL_NUMBER = 0x1C,
        SBS_MANUFACTURER_NAME = 0x20,
        SBS_DEVICE_NAME = 0x21,
        SBS_DEVICE_CHEMISTRY = 0x22,
    };

    RRC2020_SmartBattery(quint8 port, quint8 addr);

    ErrorCodeString getTemperatureDegC(double& out);
    ErrorCodeString getTemperature_F(double& out);
    ErrorCodeString getVoltage(double& out);
    ErrorCodeString getCurrent(double& out);
    ErrorCodeString getAverageCurrent(double& out);
    ErrorCodeString getMaxError(quint16& out);
    ErrorCodeString getRelativeStateOfCharge(quint16& out);
    ErrorCodeString getAbsoluteStateOfCharge(quint16& out);
    ErrorCodeString getRemainingCapacity(double& out);
    ErrorCodeString getFullChargeCapacity(double& out);
    ErrorCodeString getRunTimeToEmpty(quint16& out);
    ErrorCodeString getAverageTimeToEmpty(quint16& out);
    ErrorCodeString getAverageTimeToFull(quint16& out);
    ErrorCodeString getChargingCurrent(double& out);
    ErrorCodeString getChargingVoltage(double& out);
    ErrorCodeString getBatteryStatus(qint32& out);
    ErrorCodeString getCycleCount(qint32& out);
    ErrorCodeString getDesignCapacity(double& out);
    ErrorCodeString getDesignVoltage(double& out);
    ErrorCodeString getSpecificationInfo(quint16& out);
    ErrorCodeString getSerialNumber(QString& out);
    ErrorCodeString getManufacturerName(QString& out);
    ErrorCodeString getDeviceName(QString& out);
    ErrorCodeString getDeviceChemistry(QString& out);

    // Writes the command byte and reads retLen bytes in one transaction, up
    // to `attempts` times, 1 ms apart; the last transaction's result.
    ErrorCodeString readWriteToBattery(quint8 cmd, quint8* retPtr, qint32 retLen, qint32 attempts);

private:
    template <typename T, typename Convert>
    ErrorCodeString readWord(quint8 cmd, T& out, Convert convert);
    ErrorCodeString readBlockText(quint8 cmd, QString& out);
};
