/*
 * Passes word access and mappings on to a shared model, provided it was available when this object
 * was made; otherwise every call fails.
 */
#include "SimPhysicalMemory.h"

#include <utility>

// A null model leaves open false, so the methods below never reach through it.
SimPhysicalMemory::SimPhysicalMemory(std::shared_ptr<SimPhysicalMemoryModel> memoryModel)
    : model(std::move(memoryModel)), open(model && model->isAvailable())
{
}

bool SimPhysicalMemory::readWord(quint32 address, quint32& value)
{
    return open && model->readWord(address, value);
}

bool SimPhysicalMemory::writeWord(quint32 address, quint32 value)
{
    return open && model->writeWord(address, value);
}

std::unique_ptr<MemoryMapping> SimPhysicalMemory::map(quint32 address, quint32 length)
{
    return open ? model->map(address, length) : nullptr;
}
