#include "M4MemoryMapper.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QDebug>

M4MemoryMapper::M4MemoryMapper()
    : devMem(PlatformFactory::get()->openPhysicalMemory())
{
    if (!devMem->isOpen()) {
        qCritical() << Q_FUNC_INFO << "Failed to open /dev/mem";
        return;
    }
    mapping = devMem->map(kSharedMemAddress, kSharedMemSize);
    if (!mapping) {
        qCritical() << Q_FUNC_INFO << "Could not map shared memory";
        return;
    }
    sharedMemPtr = mapping->data();
}

M4MemoryMapper::~M4MemoryMapper() = default;
