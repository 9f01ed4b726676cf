#pragma once

#include "Common/structs/BatteryInfo.h"

class RRC2020_SmartBattery;

// One reading of the smart battery as the monitors report it: no answer to
// the state of charge is no battery (not connected, counted as charging);
// otherwise current and voltage, and the time to full while the current is
// 0 or more (charging), else the run time to empty. A value that failed to
// read stays -1.
class SmartBatteryReading
{
public:
    SmartBatteryReading() = delete;

    // percentCharge is the relative state of charge as read, -1 without one.
    static BatteryInfo read(RRC2020_SmartBattery& battery);
};
