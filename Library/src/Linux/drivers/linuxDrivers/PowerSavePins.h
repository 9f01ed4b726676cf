#pragma once

#include "Linux/drivers/linuxDrivers/GPIO.h"

// The power lines every unit on this main board has: the main board powered
// from the start, and the program's own board, the display's supply, its
// LVDS link and its backlight switched off together in power save.
class PowerSavePins
{
public:
    // The Linux GPIO number of the line that powers the program's own board.
    explicit PowerSavePins(qint32 boardPowerGpio);

    void setPowerSave(bool enabled);

private:
    GPIO mBoardPowerPin{11};
    GPIO boardPowerPin;
    GPIO lcdPowerSupplyPin{43};
    GPIO lvdsEnaPin{44};
    GPIO backLighPowerPin{53};
};
