#include "workers/DromilPowerPins.h"

DromilPowerPins::DromilPowerPins()
{
    mBoardPowerPin.setDirection(GPIO_OUT);
    mBoardPowerPin.setValue(GPIO_HIGH);
    for (GPIO* pin : {&gfciBoardPowerPin, &lcdPowerSupplyPin, &lvdsEnaPin, &backLighPowerPin, &canRlyEnaPin})
        pin->setDirection(GPIO_OUT);
    lcdBacklight.setFrequency(1000);
    lcdBacklight.setDutyCycle(50);
    unitFan.setFrequency(10000);
    unitFan.setDutyCycle(95);
}

// The backlight's power line is active low.
void DromilPowerPins::setPowerSave(bool enabled)
{
    const GPIO_VALUE awake = enabled ? GPIO_LOW : GPIO_HIGH;
    gfciBoardPowerPin.setValue(awake);
    lcdPowerSupplyPin.setValue(awake);
    lvdsEnaPin.setValue(awake);
    backLighPowerPin.setValue(enabled ? GPIO_HIGH : GPIO_LOW);
    lcdBacklight.setEnabled(!enabled);
}
