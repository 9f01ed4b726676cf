#pragma once

#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/PWM.h"
#include "Linux/drivers/linuxDrivers/PowerSavePins.h"

// The charger tester's power lines: the main board's, with the GFCI board as
// the board power save switches; the CAN relay line made an output and left
// to its users; the backlight and fan PWM channels.
class DromilPowerPins
{
public:
    DromilPowerPins();

    void setPowerSave(bool enabled);
    PWM& fan() { return unitFan; }
    PWM& backlight() { return lcdBacklight; }

private:
    PowerSavePins mainBoardPins{108};
    GPIO canRlyEnaPin{111};
    PWM lcdBacklight{0};
    PWM unitFan{1};
};
