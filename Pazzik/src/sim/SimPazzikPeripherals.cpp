/*
 * Places the FPGA and the converter on the platform's I2C buses and creates the PWM chips and GPIO
 * lines, all at construction. The buses are handed the same shared objects the public members
 * hold.
 */
#include "sim/SimPazzikPeripherals.h"

#include "drivers/deviceDrivers/FanController.h"
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPwmChips.h"

SimPazzikPeripherals::SimPazzikPeripherals(SimPlatformFactory& platform)
{
    platform.i2cBus(PazzikFpga::i2cBus)->addDevice(PazzikFpga::i2cAddress, fpga);
    platform.i2cBus(converterBus)->addDevice(converterAddress, isoTransformerAdc);
    SimPwmChips::create({0, 1, 2, 3});
    SimGpioLines::create({PazzikFpga::resetGpio, PazzikFpga::lineSyncGpio, PazzikFpga::adcEnableGpio,
                          FanController::intakeFan1Gpio, FanController::intakeFan2Gpio,
                          FanController::intakeFan3Gpio});
}
