#pragma once

#include "Linux/drivers/linuxDrivers/GPIO.h"

// The field tester's power pins: the main board powered from the start,
// and the CT board, the display's supply, its LVDS link and backlight
// switched off together in power save.
class UnitPowerPins
{
public:
    UnitPowerPins();

    void setPowerSave(bool enabled);

private:
    GPIO mBoardPowerPin{11};
    GPIO ctBoardPowerPin{56};
    GPIO lcdPowerSupplyPin{43};
    GPIO lvdsEnaPin{44};
    GPIO backLighPowerPin{53};
    GPIO uartTxEnaPin{91};
};
