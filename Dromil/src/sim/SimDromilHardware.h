#pragma once

#include "Common/drivers/I_Clock.h"
#include "Sim/SimAd7768.h"
#include "Sim/SimBoardFpga.h"
#include "Sim/SimPlatformFactory.h"

#include <QList>

#include <array>
#include <memory>

// The charger tester's main board on a simulated platform: its sysfs GPIO
// lines (the FPGA's reset line 41 high, as a running FPGA holds it), the
// main-board FPGA at I2C bus 2, address 9 (revision 1.2.1r, "EVMB"; every
// register write logged) and the two AD7768 converters on SPI bus 2. The
// converters run at the rate the FPGA's master-clock divider and start bit
// set: 15,360 frames a second with divider 3, 12,800 with 4, none otherwise.
class SimDromilHardware
{
public:
    static const QList<qint32> gpioLines;
    static constexpr qint32 fpgaResetGpio = 41;

    SimDromilHardware(std::shared_ptr<SimPlatformFactory> platform, std::shared_ptr<I_Clock> clock);

    // Frames a second the converters deliver now; 0 when they stand.
    double frameRate() const;
    static double rateForDivider(quint8 divider);

    std::shared_ptr<SimBoardFpga> mainBoard() const { return fpga; }
    SimAd7768& adc(int index) const { return *adcs[size_t(index)]; }
    std::shared_ptr<SimPlatformFactory> simPlatform() const { return platform; }

private:
    std::shared_ptr<SimPlatformFactory> platform;
    std::shared_ptr<SimBoardFpga> fpga;
    std::array<std::shared_ptr<SimAd7768>, 2> adcs;
};
