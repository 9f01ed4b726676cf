#pragma once

#include "Linux/drivers/linuxDrivers/I_PhysicalMemory.h"
#include "Sim/SimPhysicalMemoryModel.h"

#include <memory>

// The simulated memory map opened; what "/dev/mem" is to the real one.
class SimPhysicalMemory : public I_PhysicalMemory
{
public:
    // A null model is a memory device that does not exist.
    explicit SimPhysicalMemory(std::shared_ptr<SimPhysicalMemoryModel> model);

    bool isOpen() const override { return open; }
    bool readWord(quint32 address, quint32& value) override;
    bool writeWord(quint32 address, quint32 value) override;
    std::unique_ptr<MemoryMapping> map(quint32 address, quint32 length) override;

private:
    std::shared_ptr<SimPhysicalMemoryModel> model;
    bool open = false;
};
