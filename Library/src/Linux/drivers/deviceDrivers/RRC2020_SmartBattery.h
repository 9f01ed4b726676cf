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
