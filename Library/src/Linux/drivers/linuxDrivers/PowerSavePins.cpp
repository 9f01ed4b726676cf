#include "Linux/drivers/linuxDrivers/PowerSavePins.h"

PowerSavePins::PowerSavePins(qint32 boardPowerGpio)
    : boardPowerPin(boardPowerGpio)
{
    mBoardPowerPin.setDirection(GPIO_OUT);
    mBoardPowerPin.setValue(GPIO_HIGH);
    for (GPIO* pin : {&boardPowerPin, &lcdPowerSupplyPin, &lvdsEnaPin, &backLighPowerPin})
        pin->setDirection(GPIO_OUT);
}

// The backlight's power line is active low.
void PowerSavePins::setPowerSave(bool enabled)
{
    const GPIO_VALUE awake = enabled ? GPIO_LOW : GPIO_HIGH;
    boardPowerPin.setValue(awake);
    lcdPowerSupplyPin.setValue(awake);
    lvdsEnaPin.setValue(awake);
    backLighPowerPin.setValue(enabled ? GPIO_HIGH : GPIO_LOW);
}
