#include "Linux/drivers/deviceDrivers/SmartBatteryReading.h"

#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"

BatteryInfo SmartBatteryReading::read(RRC2020_SmartBattery& battery)
{
    BatteryInfo info;
    quint16 percent = 0;
    if (battery.getRelativeStateOfCharge(percent).errorCode == ERR_NONE)
        info.percentCharge = percent;
    if (info.percentCharge == -1) {
        info.charging = true;
        return info;
    }
    info.connected = true;
    battery.getCurrent(info.current);
    battery.getVoltage(info.voltage);
    quint16 minutes = 0;
    if (info.current >= 0) {
        info.charging = true;
        if (battery.getAverageTimeToFull(minutes).errorCode == ERR_NONE)
            info.timeToFull = minutes;
    } else if (battery.getRunTimeToEmpty(minutes).errorCode == ERR_NONE) {
        info.timeToEmpty = minutes;
    }
    return info;
}
