#pragma once

#include "sim/SimPazzikFpga.h"
#include "Sim/SimMcp3221.h"

#include <memory>

class SimPlatformFactory;

// What sits around the meter test board's processor: the main-board FPGA on
// I2C bus 2 at 9, the isolation transformer's MCP3221 on bus 1 at 77, and,
// under the path root, PWM chips 0-3 and the GPIO lines of the FPGA, the
// converters and the intake fans.
class SimPazzikPeripherals
{
public:
    static constexpr quint8 converterBus = 1;
    static constexpr quint8 converterAddress = 77;

    explicit SimPazzikPeripherals(SimPlatformFactory& platform);

    std::shared_ptr<SimPazzikFpga> fpga = std::make_shared<SimPazzikFpga>();
    std::shared_ptr<SimMcp3221> isoTransformerAdc = std::make_shared<SimMcp3221>();
};
