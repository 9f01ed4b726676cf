#pragma once

#include "Sim/SimPct2075.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimConsoleFpga.h"

#include <array>
#include <memory>

// The console's devices on the simulated platform: its sysfs GPIO lines, the
// main-board FPGA on I2C bus 2, the nine temperature sensors on bus 1 and the
// module's thermal zone. The shared memory with the companion core is the
// platform's own. Built once the path root is set.
class SimConsoleHardware
{
public:
    static constexpr int numSensors = 9;
    // Front ends 0 to 5, then the CT inputs A to C.
    static constexpr quint8 sensorAddresses[numSensors] = {0x28, 0x29, 0x2D, 0x2A, 0x2B, 0x2F, 0x4A, 0x4B, 0x4C};
    static constexpr quint8 sensorBus = 1;

    explicit SimConsoleHardware(std::shared_ptr<SimPlatformFactory> platform);

    std::shared_ptr<SimPlatformFactory> platform() const { return sim; }
    std::shared_ptr<SimConsoleFpga> fpga() const { return fpgaModel; }
    std::shared_ptr<SimPct2075> sensor(int index) const { return sensors.at(size_t(index)); }
    void setCoreTemperature(double degC);

private:
    std::shared_ptr<SimPlatformFactory> sim;
    std::shared_ptr<SimConsoleFpga> fpgaModel;
    std::array<std::shared_ptr<SimPct2075>, numSensors> sensors;
};
