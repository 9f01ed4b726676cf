/*
 * Makes the power pins outputs and switches four of them together for power save, while the main
 * board's stays high.
 */
#include "workers/UnitPowerPins.h"

UnitPowerPins::UnitPowerPins()
{
    mBoardPowerPin.setDirection(GPIO_OUT);
    mBoardPowerPin.setValue(GPIO_HIGH);
    // These get their levels from setPowerSave; construction sets only their direction.
    for (GPIO* pin : {&ctBoardPowerPin, &lcdPowerSupplyPin, &lvdsEnaPin, &backLighPowerPin})
        pin->setDirection(GPIO_OUT);
}

// The backlight's pin is active low.
void UnitPowerPins::setPowerSave(bool enabled)
{
    const GPIO_VALUE awake = enabled ? GPIO_LOW : GPIO_HIGH;
    ctBoardPowerPin.setValue(awake);
    lcdPowerSupplyPin.setValue(awake);
    lvdsEnaPin.setValue(awake);
    backLighPowerPin.setValue(enabled ? GPIO_HIGH : GPIO_LOW);
}
