#pragma once

#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/PWM.h"

// The charger tester's power lines: the main board powered from the start,
// and the GFCI board, the display's supply, its LVDS link and backlight
// switched together by power save; the CAN relay line made an output and
// left to its users; the backlight and fan PWM channels.
class DromilPowerPins
{
public:
    DromilPowerPins();

    void setPowerSave(bool enabled);
    PWM& fan() { return unitFan; }
    PWM& backlight() { return lcdBacklight; }

private:
    GPIO mBoardPowerPin{11};
    GPIO gfciBoardPowerPin{108};
    GPIO lcdPowerSupplyPin{43};
    GPIO lvdsEnaPin{44};
    GPIO backLighPowerPin{53};
    GPIO canRlyEnaPin{111};
    PWM lcdBacklight{0};
    PWM unitFan{1};
};
