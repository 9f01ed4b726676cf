/*
 * Builds the simulated main board and tells how fast its converters run. The constructor creates
 * the GPIO lines before it raises the reset line, then puts the FPGA on its I2C bus and each
 * converter on the SPI bus under its array index. frameRate reads the FPGA's registers at each
 * call and keeps no copy.
 */
#include "sim/SimDromilHardware.h"

#include "Sim/SimGpioLines.h"
#include "drivers/deviceDrivers/MBoardFpga.h"

#include <utility>

// Main-board power, GFCI board power, display, backlight, CAN relay; FPGA
// reset; the converters' data request, power enables and reset; the
// peripheral line's transmit enable.
const QList<qint32> SimDromilHardware::gpioLines{11, 108, 43, 44, 53, 111, 41, 46, 182, 59, 87, 91};

namespace {
constexpr quint8 spiBus = 2;
constexpr int pointsPerCycle = 256;
}

SimDromilHardware::SimDromilHardware(std::shared_ptr<SimPlatformFactory> platformToUse, std::shared_ptr<I_Clock> clock)
    : platform(std::move(platformToUse)),
      fpga(std::make_shared<SimBoardFpga>(Version(1, 2, 1, 'r'), "EVMB", std::move(clock)))
{
    SimGpioLines::create(gpioLines);
    SimGpioLines::setLevel(fpgaResetGpio, true);
    platform->i2cBus(MBoardFpga::bus)->addDevice(MBoardFpga::address, fpga);
    for (size_t i = 0; i < adcs.size(); ++i) {
        adcs[i] = std::make_shared<SimAd7768>();
        platform->spiBus(spiBus)->addDevice(quint8(i), adcs[i]);
    }
}

double SimDromilHardware::rateForDivider(quint8 divider)
{
    switch (divider) {
    case 3: return 60.0 * pointsPerCycle;
    case 4: return 50.0 * pointsPerCycle;
    default: return 0;
    }
}

double SimDromilHardware::frameRate() const
{
    // The start bit comes first: while it is clear the rate is 0, whatever the divider holds.
    if (!fpga->bit(MBoardFpga::controlReg, MBoardFpga::AdcStartBit))
        return 0;
    return rateForDivider(fpga->writable(MBoardFpga::mclkDividerReg));
}
