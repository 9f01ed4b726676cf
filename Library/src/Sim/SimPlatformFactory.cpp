#include "SimPlatformFactory.h"

#include "Sim/SimI2cBus.h"
#include "Sim/SimPhysicalMemory.h"
#include "Sim/SimSpiDevice.h"

#include <QMutexLocker>

std::shared_ptr<SimI2cBusModel> SimPlatformFactory::i2cBus(quint8 bus)
{
    QMutexLocker locker(&mutex);
    auto& model = i2cBuses[bus];
    if (!model)
        model = std::make_shared<SimI2cBusModel>();
    return model;
}

std::shared_ptr<SimSpiBusModel> SimPlatformFactory::spiBus(quint8 bus)
{
    QMutexLocker locker(&mutex);
    auto& model = spiBuses[bus];
    if (!model)
        model = std::make_shared<SimSpiBusModel>();
    return model;
}

std::unique_ptr<I_I2cBus> SimPlatformFactory::openI2cBus(quint8 bus)
{
    QMutexLocker locker(&mutex);
    return std::make_unique<SimI2cBus>(i2cBuses.value(bus));
}

std::unique_ptr<I_SpiDevice> SimPlatformFactory::openSpiDevice(quint8 bus, quint8 chipSelect)
{
    QMutexLocker locker(&mutex);
    return std::make_unique<SimSpiDevice>(spiBuses.value(bus), chipSelect);
}

std::unique_ptr<I_PhysicalMemory> SimPlatformFactory::openPhysicalMemory()
{
    return std::make_unique<SimPhysicalMemory>(memory);
}
