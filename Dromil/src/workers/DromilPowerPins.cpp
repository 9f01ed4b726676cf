/*
 * Sets up both PWM channels once; power save later switches the backlight off and leaves the fan
 * alone.
 */
#include "workers/DromilPowerPins.h"

DromilPowerPins::DromilPowerPins()
{
    canRlyEnaPin.setDirection(GPIO_OUT);
    lcdBacklight.setFrequency(1000);
    lcdBacklight.setDutyCycle(50);
    unitFan.setFrequency(10000);
    unitFan.setDutyCycle(95);
}

void DromilPowerPins::setPowerSave(bool enabled)
{
    mainBoardPins.setPowerSave(enabled);
    lcdBacklight.setEnabled(!enabled);
}
