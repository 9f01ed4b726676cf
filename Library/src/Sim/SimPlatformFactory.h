#pragma once

#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"
#include "Sim/SimCommandRunner.h"
#include "Sim/SimCompanionCore.h"
#include "Sim/SimI2cBusModel.h"
#include "Sim/SimPhysicalMemoryModel.h"
#include "Sim/SimSpiBusModel.h"

#include <QHash>
#include <QMutex>

#include <memory>

// The simulated platform: I2C and SPI buses that carry device models, the
// physical memory map with the companion core on it, and a scripted command
// runner. A simulated instrument puts its chip models on the buses; tests
// switch faults on them.
class SimPlatformFactory : public I_PlatformFactory
{
public:
    // The bus with that number, made on first use. A bus never asked for does
    // not exist: opening it fails as a missing "/dev/i2c-N" does.
    std::shared_ptr<SimI2cBusModel> i2cBus(quint8 bus);
    std::shared_ptr<SimSpiBusModel> spiBus(quint8 bus);
    SimCommandRunner& simRunner() { return runner; }
    std::shared_ptr<SimPhysicalMemoryModel> physicalMemory() { return memory; }
    SimCompanionCore& companionCore() { return m4; }

    std::unique_ptr<I_I2cBus> openI2cBus(quint8 bus) override;
    std::unique_ptr<I_SpiDevice> openSpiDevice(quint8 bus, quint8 chipSelect) override;
    std::unique_ptr<I_PhysicalMemory> openPhysicalMemory() override;
    I_CommandRunner& commandRunner() override { return runner; }

private:
    QMutex mutex;
    QHash<quint8, std::shared_ptr<SimI2cBusModel>> i2cBuses;
    QHash<quint8, std::shared_ptr<SimSpiBusModel>> spiBuses;
    SimCommandRunner runner;
    std::shared_ptr<SimPhysicalMemoryModel> memory = std::make_shared<SimPhysicalMemoryModel>();
    SimCompanionCore m4{memory};
};
